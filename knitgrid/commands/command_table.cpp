/*
 * Describes the editor's commands and where they appear, as constant tables with a few functions
 * to read them. kCommands holds one row per command with its text ids, shortcut and check state,
 * while the menu and toolbar layouts hold only command ids, which findCommand turns back into
 * rows. Texts are not stored by language: menuText, toolTipText and statusPromptText look them up
 * for the language index passed in. A new command needs a row in kCommands and, to be visible in a
 * menu or bar, its id in a layout.
 */
#include "knitgrid/commands/command_table.h"

#include <array>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/preview_text_ids.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"

namespace knitgrid::commands {
namespace {

namespace vc = view::command;

// The language items name their language in it, whatever the current one.
constexpr std::string_view kChineseItem = "中文";
constexpr std::string_view kEnglishItem = "English";
// The machine-type command exists in Chinese only: its menu text is the
// caption of its dialog, its tooltip the command's own resource text.
constexpr std::string_view kMachineTypeText = "机型";

// The builder that the other command helpers go through. A text id of 0 means there is no such
// text. The shortcut is a view and not a copy, so it has to point to storage that outlives the
// table, as string literals do.
constexpr CommandInfo row(int id, int menuTextId, int promptTextId, std::string_view shortcut,
                          bool checkable) {
    CommandInfo command;
    command.id = id;
    command.menuTextId = menuTextId;
    command.promptTextId = promptTextId;
    command.shortcut = shortcut;
    command.checkable = checkable;
    return command;
}
// Sets no prompt text, so the status prompt of such a command is empty.
constexpr CommandInfo menuItem(int id, int textId, std::string_view shortcut = {}) {
    return row(id, textId, 0, shortcut, false);
}
constexpr CommandInfo barToggle(int id, int textId, std::string_view shortcut) {
    return row(id, textId, 0, shortcut, true);
}
// Has a prompt but no menu text. Passing 0 as the prompt, as the transpose and colour swap rows
// do, leaves the status prompt empty too.
constexpr CommandInfo button(int id, int promptId, std::string_view shortcut = {}) {
    return row(id, 0, promptId, shortcut, false);
}
// A tool button that carries a check mark while its tool is chosen.
constexpr CommandInfo tool(int id, int promptId) {
    return row(id, 0, promptId, {}, true);
}
constexpr CommandInfo keyOnly(int id, std::string_view shortcut) {
    return row(id, 0, 0, shortcut, false);
}
// A command whose texts are the same in every language.
constexpr CommandInfo fixedTexts(int id, std::string_view menuText, std::string_view toolTip,
                                 bool checkable) {
    // Both text ids stay 0. That matters for the tool tip, because toolTipText prefers a prompt id
    // to the fixed text.
    CommandInfo command = row(id, 0, 0, {}, checkable);
    command.fixedMenuText = menuText;
    command.fixedToolTip = toolTip;
    return command;
}

// Keeps a view of `items`, so the array must live as long as the entry. The item arrays below are
// namespace constants for that reason; a temporary list would leave the view dangling.
constexpr MenuBarEntry popup(int titleTextId, std::span<const int> items) {
    MenuBarEntry entry;
    entry.titleTextId = titleTextId;
    entry.items = items;
    return entry;
}
// An entry that carries a command of its own in place of a list of items.
constexpr MenuBarEntry barItem(int titleTextId, int commandId) {
    MenuBarEntry entry;
    entry.titleTextId = titleTextId;
    entry.commandId = commandId;
    return entry;
}

// Ids must be unique, since findCommand stops at the first match. The order of rows has no effect
// on menus or toolbars, which follow the layout arrays. to_array works out the length, so rows can
// be added without changing a count.
constexpr auto kCommands = std::to_array<CommandInfo>({
    // File.
    menuItem(kNewFile, text::kNewFileMenu),
    row(kImportPatternBmp, text::kImportPatternBmpMenu, text::kOpenBmpPrompt, "Ctrl+O", false),
    menuItem(kImportRubberBmp, text::kImportRubberBmpMenu),
    menuItem(kImportHly, text::kImportHlyMenu),
    menuItem(kSaveBmp, text::kSaveBmpMenu),
    menuItem(kSaveHly, text::kSaveHlyMenu, "Ctrl+S"),
    menuItem(kSaveAsHly, text::kSaveAsHlyMenu),
    menuItem(kImportPicture, text::kImportPictureMenu),
    menuItem(kExportPicture, text::kExportPictureMenu),
    menuItem(kExit, text::kExitMenu),
    // Examine.
    barToggle(kToolbar, text::kToolbarMenu, "Alt+T"),
    barToggle(kStatusBar, text::kStatusbarMenu, "Alt+S"),
    barToggle(kPenBar, text::kPenBarMenu, "Alt+F"),
    barToggle(kColorBar, text::kColorBarMenu, "Alt+C"),
    row(vc::kKnittedLook, text::kKnittedLookMenu, 0, {}, true),
    row(kSockPreview, text::kSockPreviewMenu, 0, {}, true),
    // Document commands with dialogs.
    menuItem(kColorConfig, text::kColorConfigMenu),
    fixedTexts(kMachineType, kMachineTypeText, kMachineTypeText, false),
    menuItem(kFileSizeReset, text::kFileSizeResetMenu),
    menuItem(kSetRepeat, text::kSetRepeatMenu),
    menuItem(kChainSet, text::kChainSetMenu),
    // Language and help.
    fixedTexts(kSelectChinese, kChineseItem, {}, true),
    fixedTexts(kSelectEnglish, kEnglishItem, {}, true),
    row(kAbout, text::kAboutMenu, text::kAboutPrompt, {}, false),
    // Main toolbar: clipboard, undo and redo.
    button(vc::kCut, 2062, "Ctrl+X"),
    button(vc::kCopy, 2063, "Ctrl+C"),
    button(vc::kPaste, 2064, "Ctrl+V"),
    button(vc::kUndo, 2065, "Ctrl+Z"),
    button(vc::kRedo, 2066, "Ctrl+Y"),
    // Pen bar.
    tool(vc::kPatternEraser, 2038),
    tool(vc::kRubberEraser, 2039),
    tool(vc::kComboEraser, 2040),
    tool(vc::kComboColourEraser, 2041),
    tool(vc::kPen, 2042),
    tool(vc::kPickColor, 2043),
    tool(vc::kLine, 2044),
    tool(vc::kSLine, 2045),
    button(vc::kZoomIn, 2046),
    button(vc::kZoomOut, 2047),
    tool(vc::kRectangle, 2048),
    tool(vc::kFilledRectangle, 2049),
    tool(vc::kEllipse, 2050),
    tool(vc::kFilledEllipse, 2051),
    tool(vc::kSelect, 2052),
    tool(vc::kTransparent, 2053),
    tool(vc::kFill, 2054),
    tool(vc::kMoldFill, 0),
    tool(vc::kMold, 2055),
    button(vc::kFlipLeftRight, 2056),
    button(vc::kFlipUpDown, 2057),
    button(vc::kTranspose, 0),
    button(vc::kText, 2058),
    button(vc::kControlArea, 2059),
    tool(vc::kAddDeleteLine, 2060),
    tool(vc::kMultiCopy, 2061),
    button(vc::kColourReplace, 0),
    button(vc::kColourSwap, 0),
    // Accelerators without a menu place.
    keyOnly(kFrameworkNew, "Ctrl+N"),
    keyOnly(kPrint, "Ctrl+P"),
    keyOnly(kPrintPreview, {}),
    keyOnly(kPrintSetup, {}),
    keyOnly(kFrameworkUndo, "Alt+Backspace"),
    keyOnly(kNextPane, "F6"),
    keyOnly(kPreviousPane, "Shift+F6"),
});

// kSeparator is a marker among the ids and has no row in kCommands, so code walking a layout has
// to test for it before looking up a command.
constexpr auto kFileItems = std::to_array<int>(
    {kNewFile, kSeparator, kImportPatternBmp, kImportRubberBmp, kImportHly, kImportPicture,
     kSaveBmp, kSaveHly, kSaveAsHly, kExportPicture, kSeparator, kExit});
constexpr auto kExamineItems = std::to_array<int>(
    {kToolbar, kStatusBar, kPenBar, kColorBar, kSeparator, vc::kKnittedLook, kSockPreview});
constexpr auto kColorConfigItems = std::to_array<int>({kColorConfig, kMachineType});
constexpr auto kLanguageItems = std::to_array<int>({kSelectChinese, kSelectEnglish});
constexpr auto kHelpItems = std::to_array<int>({kAbout});

// The three barItem entries repeat the text id that their command's row in kCommands uses, so a
// changed caption has to be changed in both places.
constexpr auto kMenuBar = std::to_array<MenuBarEntry>({
    popup(text::kFileMenu, kFileItems),
    popup(text::kExamineMenu, kExamineItems),
    popup(text::kColorConfigMenu, kColorConfigItems),
    barItem(text::kFileSizeResetMenu, kFileSizeReset),
    barItem(text::kSetRepeatMenu, kSetRepeat),
    barItem(text::kChainSetMenu, kChainSet),
    popup(text::kLanguageMenu, kLanguageItems),
    popup(text::kHelpMenu, kHelpItems),
});

constexpr auto kMainToolbar =
    std::to_array<int>({kImportPatternBmp, kSaveAsHly, kSeparator, vc::kCut, vc::kCopy, vc::kPaste,
                        kSeparator, vc::kUndo, vc::kRedo, kSeparator, kAbout});

// Lists the buttons in the same order as the pen bar rows of kCommands. Nothing depends on that
// match, because rows are found by id.
constexpr auto kPenBarButtons = std::to_array<int>({
    vc::kPatternEraser, vc::kRubberEraser,  vc::kComboEraser,   vc::kComboColourEraser,
    vc::kPen,           vc::kPickColor,     vc::kLine,          vc::kSLine,
    vc::kZoomIn,        vc::kZoomOut,       vc::kRectangle,     vc::kFilledRectangle,
    vc::kEllipse,       vc::kFilledEllipse, vc::kSelect,        vc::kTransparent,
    vc::kFill,          vc::kMoldFill,      vc::kMold,          vc::kFlipLeftRight,
    vc::kFlipUpDown,    vc::kTranspose,     vc::kText,          vc::kControlArea,
    vc::kAddDeleteLine, vc::kMultiCopy,     vc::kColourReplace, vc::kColourSwap,
});

// Handles id 0 here so that textFor is not asked for a text that does not exist. Note that textFor
// takes the language first, the reverse of this function.
std::string textOf(int baseId, int languageIndex) {
    return baseId == 0 ? std::string() : textFor(languageIndex, baseId);
}

// The first `maxChars` characters of UTF-8 text.
std::string firstChars(const std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 every byte of a character after its first has the form 10xxxxxx. Masking with
        // 0xC0 leaves 0x80 for those bytes, so the three bytes of 中 count as one character.
        bool startsChar = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Cuts just before the first character over the limit, so no character is split. With
        // maxChars 2 and "a中b", `a` and 中 raise the count to 2, and `b` at byte 4 then finds it
        // equal to the limit, giving "a中". Following bytes skip the increment because && stops
        // early.
        if (startsChar && chars++ == maxChars) return text.substr(0, i);
    }
    // Reached when the text has no more than maxChars characters, including when it is empty.
    return text;
}

}  // namespace

// The view refers to a constant with static storage, so it stays valid for the whole run. The same
// holds for the layout functions below.
std::span<const CommandInfo> commandTable() {
    return kCommands;
}

// Searches the table from the start and returns a pointer into it, which the caller must not free.
// An unknown id gives nullptr.
const CommandInfo* findCommand(int id) {
    for (const CommandInfo& command : kCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

std::span<const MenuBarEntry> menuBarLayout() {
    return kMenuBar;
}

std::span<const int> mainToolbarLayout() {
    return kMainToolbar;
}

std::span<const int> penBarLayout() {
    return kPenBarButtons;
}

// A fixed text wins and ignores the language. A command with neither a fixed text nor a menu text
// id, such as a pen bar tool, gives an empty string.
std::string menuText(const CommandInfo& command, int languageIndex) {
    if (!command.fixedMenuText.empty()) return std::string(command.fixedMenuText);
    return textOf(command.menuTextId, languageIndex);
}

// Prefers the prompt text and falls back to the fixed tool tip only when the prompt id is 0, the
// opposite order to menuText. The result is then cut to kMaxToolTipChars, counted in characters
// and not bytes, so Chinese text is not cut short.
std::string toolTipText(const CommandInfo& command, int languageIndex) {
    std::string text = command.promptTextId != 0 ? textOf(command.promptTextId, languageIndex)
                                                 : std::string(command.fixedToolTip);
    return firstChars(text, kMaxToolTipChars);
}

// Gives the prompt at full length, unlike the tool tip. Fixed tool tips are not used here, so the
// machine-type command has an empty prompt.
std::string statusPromptText(const CommandInfo& command, int languageIndex) {
    return textOf(command.promptTextId, languageIndex);
}

}  // namespace knitgrid::commands
