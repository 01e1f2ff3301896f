#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The commands of the pattern editor's main window as data: every command id
// with its texts, its key and whether it carries a check mark, and the places
// where the menus and the two toolbars show them. The window makes one action
// per row and builds its menus and toolbars from the layouts.
namespace knitgrid::commands {

struct CommandInfo {
    int id = 0;
    int menuTextId = 0;              // base id of the menu text; 0 for none
    std::string_view fixedMenuText;  // a menu text shown in every language
    int promptTextId = 0;            // base id of the tooltip and status prompt; 0 for none
    std::string_view fixedToolTip;   // the command's own tooltip resource, one language only
    std::string_view shortcut;       // portable key sequences ("Ctrl+O"), ';' between
                                     // several; the first is the one shown; empty for none
    bool checkable = false;
};

// The keys of a command, split at ';'.
std::vector<std::string_view> shortcutsOf(const CommandInfo& command);

std::span<const CommandInfo> commandTable();
// The row of a command id; null when the id has none.
const CommandInfo* findCommand(int id);

// A place in a menu or toolbar that holds a separator.
constexpr int kSeparator = 0;

// One place of the menu bar: a pop-up (title text and items) or, when
// commandId is not 0, an item of its own.
struct MenuBarEntry {
    int titleTextId = 0;
    int commandId = 0;
    std::span<const int> items;
    // The title's Alt key (an upper-case letter); none where every letter of
    // the title is taken by the bars' own Alt keys.
    char mnemonic = 0;
};
// A menu title with its Alt key marked: in English before the first
// occurrence of the letter, in Chinese (or where the letter does not occur)
// as "(&X)" after the title.
std::string withMnemonic(const std::string& title, char mnemonic, int languageIndex);
std::string menuTitleText(const MenuBarEntry& entry, int languageIndex);

// A submenu inside a pop-up: the place of kSubmenu in the pop-up's items
// opens the pop-up's submenu.
constexpr int kSubmenu = -1;
struct Submenu {
    int titleTextId = 0;
    std::span<const int> items;
};
// The submenu of a pop-up (by its title text); null when it has none.
const Submenu* submenuOf(int popupTitleTextId);
std::span<const MenuBarEntry> menuBarLayout();

// Buttons from left to right (pen bar: in rows of kPenBarButtonsPerRow).
std::span<const int> mainToolbarLayout();
std::span<const int> penBarLayout();
constexpr int kPenBarButtonsPerRow = 2;

// A tooltip holds at most this many characters.
constexpr std::size_t kMaxToolTipChars = 79;

// Texts of a command in a language (0 Chinese, 1 English); empty where the
// command has none.
std::string menuText(const CommandInfo& command, int languageIndex);
std::string toolTipText(const CommandInfo& command, int languageIndex);
// The tooltip with the command's first key after it, "Draw picture (P)";
// empty where the command has no tooltip text.
std::string toolTipWithKey(const CommandInfo& command, int languageIndex);
std::string statusPromptText(const CommandInfo& command, int languageIndex);

}  // namespace knitgrid::commands
