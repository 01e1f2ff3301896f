/*
 * Gives fixed numbers to the texts of menu titles, menu items, status prompts, the keyboard help
 * page, questions and print failures, so that code asks for a text by constant. Each number is a
 * base id without a language: AppState::LoadText passes it to textFor together with the current
 * language index, so a constant is not bound to Chinese or English. The values ascend in blocks
 * from 2650 to 2767 with some numbers skipped, and no two are equal. CommandInfo takes 0 for a
 * missing text, a value that no constant here has.
 */
#pragma once

// Base ids of the texts of the Edit, Tools and View additions, the Open
// command, the keyboard help page and the window's own hints.
namespace knitgrid::text {

// Menu titles.
constexpr int kEditMenu = 2650;
// submenuOf finds a submenu by the title text id of its pop-up, so titles need distinct numbers:
// two pop-ups sharing one would get the same submenu.
constexpr int kToolsMenu = 2651;
constexpr int kLayersMenu = 2652;
// Menu items.
constexpr int kOpenMenu = 2653;
constexpr int kPrintMenu = 2654;
constexpr int kPrintPreviewMenu = 2655;
constexpr int kPrintSetupMenu = 2656;
constexpr int kUndoMenu = 2657;
constexpr int kRedoMenu = 2658;
constexpr int kCutMenu = 2659;
constexpr int kCopyMenu = 2660;
constexpr int kPasteMenu = 2661;
constexpr int kMultiCopyMenu = 2662;
constexpr int kFlipLeftRightMenu = 2663;
constexpr int kFlipUpDownMenu = 2664;
constexpr int kTransposeMenu = 2665;
constexpr int kTransparentMenu = 2666;
constexpr int kSelectAllMenu = 2667;
constexpr int kPatternEraserMenu = 2668;
constexpr int kRubberEraserMenu = 2669;
constexpr int kComboEraserMenu = 2670;
constexpr int kAllEraserMenu = 2671;
constexpr int kPenMenu = 2672;
constexpr int kPickColorMenu = 2673;
constexpr int kLineMenu = 2674;
constexpr int kSLineMenu = 2675;
constexpr int kRectangleMenu = 2676;
constexpr int kFilledRectangleMenu = 2677;
constexpr int kEllipseMenu = 2678;
constexpr int kFilledEllipseMenu = 2679;
constexpr int kSelectMenu = 2680;
constexpr int kFillMenu = 2681;
constexpr int kMoldFillMenu = 2682;
constexpr int kMoldMenu = 2683;
constexpr int kTextMenu = 2684;
constexpr int kControlAreaMenu = 2685;
constexpr int kAddDeleteLineMenu = 2686;
constexpr int kColourReplaceMenu = 2687;
constexpr int kColourSwapMenu = 2688;
constexpr int kZoomInMenu = 2689;
constexpr int kZoomOutMenu = 2690;
constexpr int kFitToWindowMenu = 2691;
constexpr int kActualSizeMenu = 2692;
constexpr int kPatternLayerMenu = 2693;
constexpr int kRubberLayerMenu = 2694;
constexpr int kComboLayerMenu = 2695;
constexpr int kKeyboardHelpMenu = 2696;

// Status-bar help of the menu items (and tooltips of the buttons).
constexpr int kOpenPrompt = 2700;
// A prompt's number cannot be worked out from its menu text's number, because the two blocks run
// in different orders: kPrintPrompt is 47 above kPrintMenu (2701 and 2654), but kSelectAllPrompt
// is 37 above kSelectAllMenu (2704 and 2667). CommandInfo therefore has a field for each.
constexpr int kPrintPrompt = 2701;
constexpr int kPrintPreviewPrompt = 2702;
constexpr int kPrintSetupPrompt = 2703;
constexpr int kSelectAllPrompt = 2704;
constexpr int kMoldFillPrompt = 2705;
constexpr int kTransposePrompt = 2706;
constexpr int kColourReplacePrompt = 2707;
constexpr int kColourSwapPrompt = 2708;
constexpr int kSaveAsPrompt = 2709;
constexpr int kNewFilePrompt = 2710;
constexpr int kImportRubberPrompt = 2711;
constexpr int kImportHlyPrompt = 2712;
constexpr int kSaveBmpPrompt = 2713;
constexpr int kSaveHlyPrompt = 2714;
constexpr int kImportPicturePrompt = 2715;
constexpr int kExportPicturePrompt = 2716;
constexpr int kExitPrompt = 2717;
constexpr int kToolbarPrompt = 2718;
constexpr int kStatusBarPrompt = 2719;
constexpr int kPenBarPrompt = 2720;
constexpr int kColorBarPrompt = 2721;
constexpr int kKnittedLookPrompt = 2722;
constexpr int kColorConfigPrompt = 2723;
constexpr int kMachineTypePrompt = 2724;
constexpr int kFileSizeResetPrompt = 2725;
constexpr int kSetRepeatPrompt = 2726;
constexpr int kChainSetPrompt = 2727;
constexpr int kChinesePrompt = 2728;
constexpr int kEnglishPrompt = 2729;
// The block skips 2730, so this id is two above kEnglishPrompt, not one.
constexpr int kFitToWindowPrompt = 2731;
constexpr int kActualSizePrompt = 2732;
constexpr int kPatternLayerPrompt = 2733;
constexpr int kRubberLayerPrompt = 2734;
constexpr int kComboLayerPrompt = 2735;
constexpr int kKeyboardHelpPrompt = 2736;
constexpr int kRecentFilesPrompt = 2737;

// The window's hints and questions.
constexpr int kKnittedLookNeedsZoom = 2738;
constexpr int kOpenBitmapQuestion = 2739;
constexpr int kImportIntoPatternButton = 2740;
constexpr int kNewPatternButton = 2741;
constexpr int kOpenFileFilter = 2742;

// The keyboard help page.
constexpr int kHelpPageTitle = 2744;
constexpr int kHelpToolColumn = 2745;
constexpr int kHelpKeyColumn = 2746;
constexpr int kHelpToolsHeading = 2747;
constexpr int kHelpKeysHeading = 2748;
constexpr int kHelpKeypadHeading = 2749;
constexpr int kHelpKeypadText = 2750;
constexpr int kHelpMouseHeading = 2751;
constexpr int kHelpMouseText = 2752;
// Numbered after the help texts, apart from the other two column titles at 2745 and 2746, so the
// three cannot be reached by counting up from the first.
constexpr int kHelpCommandColumn = 2753;

// The mode dialog's Open and the starter library.
constexpr int kOpenModeCaption = 2760;
constexpr int kModeFileFilter = 2761;
constexpr int kLayersPrompt = 2763;
constexpr int kCannotOpenAnyFile = 2764;
constexpr int kSockPreviewPrompt = 2765;

// Printing that cannot go on.
constexpr int kPrintPageTooSmall = 2766;
constexpr int kPrintNotStarted = 2767;

}  // namespace knitgrid::text
