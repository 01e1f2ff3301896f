#pragma once

// Texts of the undo history, of the questions asked before work could be lost
// and of the recovery of unsaved work (base ids; English = base + 1000).
namespace knitgrid::text {

constexpr int kUndoStep = 2500;  // "%s": the step's name
constexpr int kRedoStep = 2501;  // "%s": the step's name
constexpr int kUndoNothing = 2532;
constexpr int kRedoNothing = 2533;

// Step names.
constexpr int kStepEdit = 2502;
constexpr int kStepPen = 2503;
constexpr int kStepEraser = 2504;
constexpr int kStepFill = 2505;
constexpr int kStepLine = 2506;
constexpr int kStepSLine = 2507;
constexpr int kStepRectangle = 2508;
constexpr int kStepEllipse = 2509;
constexpr int kStepMold = 2510;
constexpr int kStepMoldFill = 2511;
constexpr int kStepControlArea = 2512;
constexpr int kStepInsertRow = 2513;
constexpr int kStepDeleteRow = 2514;
constexpr int kStepPaste = 2515;
constexpr int kStepBlock = 2516;
constexpr int kStepMultiCopy = 2517;
constexpr int kStepText = 2518;
constexpr int kStepColourSwap = 2519;
constexpr int kStepColourReplace = 2520;
constexpr int kStepKeypad = 2521;
constexpr int kStepResize = 2522;
constexpr int kStepMachineType = 2523;
constexpr int kStepFeederColour = 2524;
constexpr int kStepCycleTable = 2525;
constexpr int kStepColourConfig = 2526;
constexpr int kStepNewFile = 2527;
constexpr int kStepImportHly = 2528;
constexpr int kStepImportPatternBmp = 2529;
constexpr int kStepImportRubberBmp = 2530;
constexpr int kStepImportPicture = 2531;

// Asking before a file is overwritten ("%s": its path).
constexpr int kReplaceExistingFile = 2538;
// Recovery of unsaved work: "%s" the name, "%s" the time.
constexpr int kRecoverQuestion = 2535;
constexpr int kRecoverButton = 2536;
constexpr int kDiscardButton = 2537;
// "%s": the reason (in the status bar).
constexpr int kAutosaveFailed = 2540;
// A set that cannot be read is kept aside: "%s" the folder, "%s" the file
// and what is wrong with it.
constexpr int kRecoveryKeptAside = 2541;

}  // namespace knitgrid::text
