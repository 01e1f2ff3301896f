#pragma once

// Command ids of the pattern editor's menus, toolbars and accelerators. The
// view's tool and edit commands are named in view_commands.h and
// edit_commands.h beside this file; these are the rest.
namespace knitgrid::commands {

// File.
constexpr int kNewFile = 32806;
constexpr int kImportPatternBmp = 57601;
constexpr int kImportRubberBmp = 32845;
constexpr int kImportHly = 32808;
constexpr int kSaveBmp = 32830;
constexpr int kSaveHly = 57603;
constexpr int kSaveAsHly = 32836;
// Pictures of any common format in, PNG pictures of the pattern out.
constexpr int kImportPicture = 32871;
constexpr int kExportPicture = 32872;
constexpr int kExit = 57665;

// Examine: bars shown and hidden.
constexpr int kToolbar = 59392;
constexpr int kStatusBar = 59393;
constexpr int kPenBar = 151;
constexpr int kColorBar = 150;
// The sock preview window, shown and hidden like the bars.
constexpr int kSockPreview = 33000;

// Document commands with dialogs.
constexpr int kColorConfig = 32771;
constexpr int kMachineType = 32809;
constexpr int kFileSizeReset = 32817;
constexpr int kSetRepeat = 32831;

// Shell.
constexpr int kChainSet = 32832;
constexpr int kSelectChinese = 32848;
constexpr int kSelectEnglish = 32849;
constexpr int kAbout = 57664;

// Accelerators of the framework's own commands: new document, printing, the
// framework's undo and the pane keys. Only printing has a handler.
constexpr int kFrameworkNew = 57600;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57608;
constexpr int kPrintSetup = 57609;
constexpr int kFrameworkUndo = 57643;
constexpr int kNextPane = 57680;
constexpr int kPreviousPane = 57681;

}  // namespace knitgrid::commands
