#include "knitgrid/commands/command_table.h"

#include <array>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/desktop_text_ids.h"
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
constexpr CommandInfo menuItem(int id, int textId, std::string_view shortcut = {}) {
    return row(id, textId, 0, shortcut, false);
}
constexpr CommandInfo barToggle(int id, int textId, std::string_view shortcut) {
    return row(id, textId, 0, shortcut, true);
}
constexpr CommandInfo button(int id, int promptId, std::string_view shortcut = {}) {
    return row(id, 0, promptId, shortcut, false);
}
// A tool button that carries a check mark while its tool is chosen; its
// menu item sits in the Tools menu.
constexpr CommandInfo tool(int id, int menuTextId, int promptId, std::string_view key) {
    return row(id, menuTextId, promptId, key, true);
}
// A menu item with status-bar help (and tooltip, where it is a button).
constexpr CommandInfo item(int id, int menuTextId, int promptId, std::string_view shortcut = {}) {
    return row(id, menuTextId, promptId, shortcut, false);
}
constexpr CommandInfo keyOnly(int id, std::string_view shortcut) {
    return row(id, 0, 0, shortcut, false);
}
// A command whose texts are the same in every language.
constexpr CommandInfo fixedTexts(int id, std::string_view menuText, std::string_view toolTip,
                                 bool checkable) {
    CommandInfo command = row(id, 0, 0, {}, checkable);
    command.fixedMenuText = menuText;
    command.fixedToolTip = toolTip;
    return command;
}

constexpr MenuBarEntry popup(int titleTextId, std::span<const int> items, char mnemonic) {
    MenuBarEntry entry;
    entry.titleTextId = titleTextId;
    entry.items = items;
    entry.mnemonic = mnemonic;
    return entry;
}
constexpr MenuBarEntry barItem(int titleTextId, int commandId, char mnemonic) {
    MenuBarEntry entry;
    entry.titleTextId = titleTextId;
    entry.commandId = commandId;
    entry.mnemonic = mnemonic;
    return entry;
}

constexpr auto kCommands = std::to_array<CommandInfo>({
    // File.
    item(kNewFile, text::kNewFileMenu, text::kNewFilePrompt, "Ctrl+N"),
    item(kOpen, text::kOpenMenu, text::kOpenPrompt, "Ctrl+O"),
    // Import Pattern BMP gave its Ctrl+O to Open, which does what it did.
    row(kImportPatternBmp, text::kImportPatternBmpMenu, text::kOpenBmpPrompt, {}, false),
    item(kImportRubberBmp, text::kImportRubberBmpMenu, text::kImportRubberPrompt),
    item(kImportHly, text::kImportHlyMenu, text::kImportHlyPrompt),
    item(kSaveBmp, text::kSaveBmpMenu, text::kSaveBmpPrompt),
    item(kSaveHly, text::kSaveHlyMenu, text::kSaveHlyPrompt, "Ctrl+S"),
    item(kSaveAsHly, text::kSaveAsHlyMenu, text::kSaveAsPrompt, "Ctrl+Shift+S"),
    item(kImportPicture, text::kImportPictureMenu, text::kImportPicturePrompt),
    item(kExportPicture, text::kExportPictureMenu, text::kExportPicturePrompt),
    item(kPrint, text::kPrintMenu, text::kPrintPrompt, "Ctrl+P"),
    item(kPrintPreview, text::kPrintPreviewMenu, text::kPrintPreviewPrompt),
    item(kPrintSetup, text::kPrintSetupMenu, text::kPrintSetupPrompt),
    item(kExit, text::kExitMenu, text::kExitPrompt, "Ctrl+Q"),
    // Edit.
    item(vc::kUndo, text::kUndoMenu, 2065, "Ctrl+Z"),
    item(vc::kRedo, text::kRedoMenu, 2066, "Ctrl+Y"),
    item(vc::kCut, text::kCutMenu, 2062, "Ctrl+X"),
    item(vc::kCopy, text::kCopyMenu, 2063, "Ctrl+C"),
    item(vc::kPaste, text::kPasteMenu, 2064, "Ctrl+V"),
    item(kSelectAll, text::kSelectAllMenu, text::kSelectAllPrompt, "Ctrl+A"),
    tool(vc::kMultiCopy, text::kMultiCopyMenu, 2061, "N"),
    item(vc::kFlipLeftRight, text::kFlipLeftRightMenu, 2056, "H"),
    item(vc::kFlipUpDown, text::kFlipUpDownMenu, 2057, "V"),
    item(vc::kTranspose, text::kTransposeMenu, text::kTransposePrompt, "X"),
    tool(vc::kTransparent, text::kTransparentMenu, 2053, "Y"),
    // Examine: the bars, the zoom and the layers.
    row(kToolbar, text::kToolbarMenu, text::kToolbarPrompt, "Alt+T", true),
    row(kStatusBar, text::kStatusbarMenu, text::kStatusBarPrompt, "Alt+S", true),
    row(kPenBar, text::kPenBarMenu, text::kPenBarPrompt, "Alt+F", true),
    row(kColorBar, text::kColorBarMenu, text::kColorBarPrompt, "Alt+C", true),
    row(vc::kKnittedLook, text::kKnittedLookMenu, text::kKnittedLookPrompt, {}, true),
    row(kSockPreview, text::kSockPreviewMenu, text::kSockPreviewPrompt, {}, true),
    row(kCheckPanel, text::kCheckMenu, text::kCheckPrompt, {}, true),
    row(kShowProblems, text::kShowProblemsMenu, text::kShowProblemsPrompt, {}, true),
    row(kRulers, text::kRulersMenu, text::kRulersPrompt, {}, true),
    item(kNextProblem, text::kNextProblemMenu, text::kNextProblemPrompt, "F8"),
    item(kPreviousProblem, text::kPreviousProblemMenu, text::kPreviousProblemPrompt, "Shift+F8"),
    item(vc::kZoomIn, text::kZoomInMenu, 2046, "Ctrl+=;Ctrl++"),
    item(vc::kZoomOut, text::kZoomOutMenu, 2047, "Ctrl+-"),
    item(kFitToWindow, text::kFitToWindowMenu, text::kFitToWindowPrompt, "Ctrl+0"),
    item(kActualSize, text::kActualSizeMenu, text::kActualSizePrompt),
    row(kPatternLayerItem, text::kPatternLayerMenu, text::kPatternLayerPrompt, {}, true),
    row(kRubberLayerItem, text::kRubberLayerMenu, text::kRubberLayerPrompt, {}, true),
    row(kComboLayerItem, text::kComboLayerMenu, text::kComboLayerPrompt, {}, true),
    // Document commands with dialogs.
    item(kColorConfig, text::kColorConfigMenu, text::kColorConfigPrompt),
    [] {
        CommandInfo machine = fixedTexts(kMachineType, kMachineTypeText, kMachineTypeText, false);
        machine.promptTextId = text::kMachineTypePrompt;
        return machine;
    }(),
    item(kFileSizeReset, text::kFileSizeResetMenu, text::kFileSizeResetPrompt),
    item(kSetRepeat, text::kSetRepeatMenu, text::kSetRepeatPrompt),
    item(kChainSet, text::kChainSetMenu, text::kChainSetPrompt),
    // Language and help.
    [] {
        CommandInfo chinese = fixedTexts(kSelectChinese, kChineseItem, {}, true);
        chinese.promptTextId = text::kChinesePrompt;
        return chinese;
    }(),
    [] {
        CommandInfo english = fixedTexts(kSelectEnglish, kEnglishItem, {}, true);
        english.promptTextId = text::kEnglishPrompt;
        return english;
    }(),
    item(kKeyboardHelp, text::kKeyboardHelpMenu, text::kKeyboardHelpPrompt, "F1"),
    row(kAbout, text::kAboutMenu, text::kAboutPrompt, {}, false),
    // Tools: the pen bar's tools, each with a key of its own.
    tool(vc::kPatternEraser, text::kPatternEraserMenu, 2038, "E"),
    tool(vc::kRubberEraser, text::kRubberEraserMenu, 2039, "U"),
    tool(vc::kComboEraser, text::kComboEraserMenu, 2040, "B"),
    tool(vc::kComboColourEraser, text::kAllEraserMenu, 2041, "K"),
    tool(vc::kPen, text::kPenMenu, 2042, "P"),
    tool(vc::kPickColor, text::kPickColorMenu, 2043, "I"),
    tool(vc::kLine, text::kLineMenu, 2044, "L"),
    tool(vc::kSLine, text::kSLineMenu, 2045, "C"),
    tool(vc::kRectangle, text::kRectangleMenu, 2048, "R"),
    tool(vc::kFilledRectangle, text::kFilledRectangleMenu, 2049, "D"),
    tool(vc::kEllipse, text::kEllipseMenu, 2050, "O"),
    tool(vc::kFilledEllipse, text::kFilledEllipseMenu, 2051, "Q"),
    tool(vc::kSelect, text::kSelectMenu, 2052, "S"),
    tool(vc::kFill, text::kFillMenu, 2054, "F"),
    tool(vc::kMoldFill, text::kMoldFillMenu, text::kMoldFillPrompt, "G"),
    tool(vc::kMold, text::kMoldMenu, 2055, "M"),
    item(vc::kText, text::kTextMenu, 2058, "T"),
    item(vc::kControlArea, text::kControlAreaMenu, 2059, "A"),
    tool(vc::kAddDeleteLine, text::kAddDeleteLineMenu, 2060, "W"),
    item(vc::kColourReplace, text::kColourReplaceMenu, text::kColourReplacePrompt, "J"),
    item(vc::kColourSwap, text::kColourSwapMenu, text::kColourSwapPrompt, "Z"),
    // Accelerators without a menu place.
    keyOnly(kFrameworkNew, {}),
    keyOnly(kFrameworkUndo, "Alt+Backspace"),
    keyOnly(kNextPane, "F6"),
    keyOnly(kPreviousPane, "Shift+F6"),
});

constexpr auto kFileItems =
    std::to_array<int>({kNewFile, kSeparator, kOpen, kImportPatternBmp, kImportRubberBmp,
                        kImportHly, kImportPicture, kSaveBmp, kSaveHly, kSaveAsHly, kExportPicture,
                        kSeparator, kPrint, kPrintPreview, kPrintSetup, kSeparator, kExit});
constexpr auto kEditItems =
    std::to_array<int>({vc::kUndo, vc::kRedo, kSeparator, vc::kCut, vc::kCopy, vc::kPaste,
                        kSeparator, kSelectAll, vc::kMultiCopy, kSeparator, vc::kFlipLeftRight,
                        vc::kFlipUpDown, vc::kTranspose, vc::kTransparent});
// Examine is the view menu: bars, zoom, layers, looks. Items of other views
// go on at its end.
constexpr auto kExamineItems = std::to_array<int>(
    {kToolbar, kStatusBar, kPenBar, kColorBar, kSeparator, vc::kZoomIn, vc::kZoomOut, kFitToWindow,
     kActualSize, kSeparator, kSubmenu, vc::kKnittedLook, kSockPreview, kSeparator, kCheckPanel,
     kShowProblems, kRulers, kNextProblem, kPreviousProblem});
constexpr auto kLayerItems =
    std::to_array<int>({kPatternLayerItem, kRubberLayerItem, kComboLayerItem});
constexpr auto kToolItems = std::to_array<int>({
    vc::kPen,
    vc::kPickColor,
    vc::kFill,
    kSeparator,
    vc::kPatternEraser,
    vc::kRubberEraser,
    vc::kComboEraser,
    vc::kComboColourEraser,
    kSeparator,
    vc::kLine,
    vc::kSLine,
    vc::kRectangle,
    vc::kFilledRectangle,
    vc::kEllipse,
    vc::kFilledEllipse,
    kSeparator,
    vc::kSelect,
    vc::kMold,
    vc::kMoldFill,
    vc::kText,
    kSeparator,
    vc::kControlArea,
    vc::kAddDeleteLine,
    vc::kColourReplace,
    vc::kColourSwap,
});
constexpr auto kColorConfigItems = std::to_array<int>({kColorConfig, kMachineType});
constexpr auto kLanguageItems = std::to_array<int>({kSelectChinese, kSelectEnglish});
constexpr auto kHelpItems = std::to_array<int>({kKeyboardHelp, kSeparator, kAbout});

// Alt keys: the bars hold Alt+C, Alt+F, Alt+S and Alt+T, so no title takes
// those letters.
constexpr auto kMenuBar = std::to_array<MenuBarEntry>({
    popup(text::kFileMenu, kFileItems, 'I'),
    popup(text::kEditMenu, kEditItems, 'E'),
    popup(text::kExamineMenu, kExamineItems, 'X'),
    popup(text::kToolsMenu, kToolItems, 'O'),
    popup(text::kColorConfigMenu, kColorConfigItems, 'R'),
    barItem(text::kFileSizeResetMenu, kFileSizeReset, 'Z'),
    barItem(text::kSetRepeatMenu, kSetRepeat, 'P'),
    barItem(text::kChainSetMenu, kChainSet, 'A'),
    popup(text::kLanguageMenu, kLanguageItems, 'L'),
    popup(text::kHelpMenu, kHelpItems, 'H'),
});

constexpr auto kSubmenus = std::to_array<std::pair<int, Submenu>>({
    {text::kExamineMenu, Submenu{text::kLayersMenu, kLayerItems}},
});

constexpr auto kMainToolbar =
    std::to_array<int>({kImportPatternBmp, kSaveAsHly, kSeparator, vc::kCut, vc::kCopy, vc::kPaste,
                        kSeparator, vc::kUndo, vc::kRedo, kSeparator, kAbout});

constexpr auto kPenBarButtons = std::to_array<int>({
    vc::kPatternEraser, vc::kRubberEraser,  vc::kComboEraser,   vc::kComboColourEraser,
    vc::kPen,           vc::kPickColor,     vc::kLine,          vc::kSLine,
    vc::kZoomIn,        vc::kZoomOut,       vc::kRectangle,     vc::kFilledRectangle,
    vc::kEllipse,       vc::kFilledEllipse, vc::kSelect,        vc::kTransparent,
    vc::kFill,          vc::kMoldFill,      vc::kMold,          vc::kFlipLeftRight,
    vc::kFlipUpDown,    vc::kTranspose,     vc::kText,          vc::kControlArea,
    vc::kAddDeleteLine, vc::kMultiCopy,     vc::kColourReplace, vc::kColourSwap,
});

std::string textOf(int baseId, int languageIndex) {
    return baseId == 0 ? std::string() : textFor(languageIndex, baseId);
}

// The first `maxChars` characters of UTF-8 text.
std::string firstChars(const std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool startsChar = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsChar && chars++ == maxChars) return text.substr(0, i);
    }
    return text;
}

}  // namespace

std::span<const CommandInfo> commandTable() {
    return kCommands;
}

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

std::string menuText(const CommandInfo& command, int languageIndex) {
    if (!command.fixedMenuText.empty()) return std::string(command.fixedMenuText);
    return textOf(command.menuTextId, languageIndex);
}

std::string toolTipText(const CommandInfo& command, int languageIndex) {
    std::string text = command.promptTextId != 0 ? textOf(command.promptTextId, languageIndex)
                                                 : std::string(command.fixedToolTip);
    return firstChars(text, kMaxToolTipChars);
}

std::string statusPromptText(const CommandInfo& command, int languageIndex) {
    return textOf(command.promptTextId, languageIndex);
}

std::vector<std::string_view> shortcutsOf(const CommandInfo& command) {
    std::vector<std::string_view> keys;
    std::string_view rest = command.shortcut;
    while (!rest.empty()) {
        std::size_t end = rest.find(';');
        keys.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return keys;
}

std::string toolTipWithKey(const CommandInfo& command, int languageIndex) {
    std::string tip = toolTipText(command, languageIndex);
    std::vector<std::string_view> keys = shortcutsOf(command);
    if (tip.empty() || keys.empty()) return tip;
    std::string key = " (" + std::string(keys.front()) + ")";
    // The key always shows; the text gives way to stay within the limit.
    std::size_t room = kMaxToolTipChars > key.size() ? kMaxToolTipChars - key.size() : 0;
    return firstChars(tip, room) + key;
}

std::string withMnemonic(const std::string& title, char mnemonic, int languageIndex) {
    if (mnemonic == 0 || title.find('&') != std::string::npos) return title;
    if (languageIndex == kLanguageEnglish) {
        char lower = static_cast<char>(mnemonic - 'A' + 'a');
        for (std::size_t i = 0; i < title.size(); ++i) {
            if (title[i] == mnemonic || title[i] == lower) {
                return title.substr(0, i) + "&" + title.substr(i);
            }
        }
    }
    return title + "(&" + mnemonic + ")";
}

std::string menuTitleText(const MenuBarEntry& entry, int languageIndex) {
    return withMnemonic(textOf(entry.titleTextId, languageIndex), entry.mnemonic, languageIndex);
}

const Submenu* submenuOf(int popupTitleTextId) {
    for (const auto& [popupId, submenu] : kSubmenus) {
        if (popupId == popupTitleTextId) return &submenu;
    }
    return nullptr;
}

}  // namespace knitgrid::commands
