#pragma once

#include <string_view>

// The chain editor's own texts: window captions, menus, buttons, labels, the
// about box and its questions. The editor shows English labels and Chinese
// messages; field labels live in the field table, list names in the name
// tables, refusals in editor_messages.
namespace chain::text {

// Main dialog and its menu bar.
constexpr std::string_view kDialogCaption = "Chain Setting";
constexpr std::string_view kFileMenu = "File";
constexpr std::string_view kOpenMenu = "Open...";
constexpr std::string_view kModeImportMenu = "Mode Import...";
constexpr std::string_view kModeSaveMenu = "Mode Save...";
constexpr std::string_view kSaveMenu = "Save...";
constexpr std::string_view kParametersMenu = "Parameters";
constexpr std::string_view kEditMenu = "Edit";
// Followed by the name of the step undone or redone ("Undo Edit Speed").
constexpr std::string_view kUndoMenu = "Undo";
constexpr std::string_view kRedoMenu = "Redo";
constexpr std::string_view kHelpMenu = "Help";
constexpr std::string_view kHelpAboutMenu = "About chain...";
// The title names the last file opened or saved: "sock.cat[*] — Chain Setting".
constexpr std::string_view kTitleSeparator = " — ";

// Closing, or opening a catalogue over, unsaved changes.
constexpr std::string_view kClosePrompt = "链条程序已修改，关闭前是否保存？";
constexpr std::string_view kOpenCataloguePrompt = "链条程序已修改，打开目录文件前是否保存？";
constexpr std::string_view kSaveAnswer = "保存";
constexpr std::string_view kDiscardAnswer = "不保存";
constexpr std::string_view kCancelAnswer = "取消";

// A file named on the command line whose extension names no file of chain.
constexpr std::string_view kUnknownFileKind =
    "无法识别的文件类型（可打开 .cha、.cfs、.set、.cat 和 .mod 文件）：";

// The window menu entry and the about box.
constexpr std::string_view kAboutMenu = "关于 chain(&A)...";
constexpr std::string_view kAboutCaption = "About chain";
constexpr std::string_view kAboutText = "chain Ver1.0";
constexpr std::string_view kOk = "OK";

// Leaving "Total Needles:" with a new count.
constexpr std::string_view kNeedleChangeQuestion = "Needle Num setting change with it?";
constexpr std::string_view kNeedleChangeCaption = "Needle Num Change";

// A file could not be read or written; the file and the reason follow.
constexpr std::string_view kFileErrorMessage = "文件读写出错";

// Step panel.
constexpr std::string_view kStepListLabel = "Edit\nPos";
constexpr std::string_view kPositionColumn = "Position";
constexpr std::string_view kAddButton = "Add";
constexpr std::string_view kDelButton = "Del";
constexpr std::string_view kCopyButton = "Copy";
constexpr std::string_view kModeImportButton = "Mode\nImp";
constexpr std::string_view kModeSaveButton = "Mode\nSave";
constexpr std::string_view kBaseChainImportButton = "Base\nChain\nImp";
constexpr std::string_view kEnterButton = "Button1";
constexpr std::string_view kSwitchTexts[] = {"S.O", "D.A", "Oil", "D.P"};
constexpr std::string_view kSwitchLabels[] = {"S.O:", "D.A:", "OIL:", "D.P:"};
constexpr std::string_view kJacLabel = "JAC:";
constexpr std::string_view kDirectionLabel = "DIR:";

// Feeder and yarn-finger lists.
constexpr std::string_view kYarnColumn = "Yarn";
constexpr std::string_view kFeederColumn = "M-M";
constexpr std::string_view kNumberColumn = "Num";
// The yarn setting dialog's label for the main feeders.
constexpr std::string_view kFeederSettingLabel = "MM";

// Action-group panel.
constexpr std::string_view kAirColumn = "Air";
constexpr std::string_view kIoColumn = "I/O";
constexpr std::string_view kAngleColumn = "Ang";
constexpr std::string_view kJacButton = "Jac";

}  // namespace chain::text
