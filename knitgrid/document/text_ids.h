#pragma once

// Base ids of the pattern editor's interface texts (see resources/strings/texts.tsv).
namespace knitgrid::text {

// Menu bar pop-ups and items.
constexpr int kFileMenu = 2000;
constexpr int kExamineMenu = 2001;
constexpr int kColorConfigMenu = 2002;
constexpr int kFileSizeResetMenu = 2003;
constexpr int kSetRepeatMenu = 2004;
constexpr int kChainSetMenu = 2005;
constexpr int kHelpMenu = 2006;
constexpr int kNewFileMenu = 2007;
constexpr int kImportPatternBmpMenu = 2008;
constexpr int kImportRubberBmpMenu = 2009;
constexpr int kImportHlyMenu = 2010;
constexpr int kSaveBmpMenu = 2011;
constexpr int kSaveHlyMenu = 2012;
constexpr int kSaveAsHlyMenu = 2013;
constexpr int kExitMenu = 2014;
constexpr int kToolbarMenu = 2015;
constexpr int kStatusbarMenu = 2016;
constexpr int kPenBarMenu = 2017;
constexpr int kColorBarMenu = 2018;
constexpr int kAboutMenu = 2019;
constexpr int kLanguageMenu = 2163;

// Size dialog caption, mode dialog menu items.
constexpr int kNew = 2023;
constexpr int kModeOpen = 2024;
constexpr int kModeSave = 2025;

// Tooltips and status-bar prompts of commands without a tool of their own.
constexpr int kOpenBmpPrompt = 2028;
constexpr int kAboutPrompt = 2037;
// Tooltips and status-bar prompts of the tools run from 2038 (pattern eraser)
// to 2066 (redo); the main frame looks them up by command.
constexpr int kFirstToolPrompt = 2038;
constexpr int kLastToolPrompt = 2066;

// Status-bar panes.
constexpr int kCycleNum = 2067;  // "%d"
constexpr int kCycleNumUnknown = 2068;
constexpr int kFileSize = 2069;  // "%dX%d"

// Feeder names of colour indices 0, 1, 2 and names of control columns.
constexpr int kRubberName = 2070;
constexpr int kComboName = 2071;
constexpr int kTuckName = 2072;
constexpr int kBlowName = 2073;
constexpr int kSlow1Name = 2074;
constexpr int kSlow2Name = 2075;
constexpr int kSlow3Name = 2076;

// About box.
constexpr int kAboutCaption = 2077;
constexpr int kAboutVersion = 2078;
constexpr int kAboutNotice = 2079;
constexpr int kAboutKeyboardHint = 2080;

// Dialog captions and controls.
constexpr int kOk = 2081;
constexpr int kModeCaption = 2082;
constexpr int kCancel = 2083;
constexpr int kColorTransitionCaption = 2084;
constexpr int kControlAreaCaption = 2085;
constexpr int kAdd = 2094;
constexpr int kMachineTypeKey = 2107;
constexpr int kWidthLabel = 2111;
constexpr int kHeightLabel = 2112;
constexpr int kFileNameLabel = 2113;
constexpr int kBmpExtension = 2114;
constexpr int kCycleSettingCaption = 2117;
constexpr int kDelete = 2118;
constexpr int kColorSettingCaption = 2123;
constexpr int kPictureColorsGroup = 2124;
constexpr int kMatchColorsGroup = 2125;
constexpr int kRefresh = 2126;
constexpr int kAddTextCaption = 2127;
constexpr int kFont = 2128;
constexpr int kRubberAssignCaption = 2129;
constexpr int kSelectLabel = 2130;
constexpr int kDistributeToRubber = 2131;

// setup.ini section and keys (2107 above is the machine-type key).
constexpr int kSetupSection = 2140;
constexpr int kWidthKey = 2141;
constexpr int kHeightKey = 2142;
constexpr int kUnnamed = 2143;

// Messages, captions and file filters.
constexpr int kMaxCycleRows = 2144;
constexpr int kPrompt = 2145;
constexpr int kSelectRowFirst = 2146;
constexpr int kCycleColumns = 2147;
constexpr int kNot256Colors = 2148;
constexpr int kBmpOpenFilter = 2149;
constexpr int kNoNewFile = 2150;
constexpr int kTooManyColors = 2151;
constexpr int kNoBitmap = 2152;
constexpr int kHlyFilterName = 2153;
constexpr int kSpacingWarning = 2154;
constexpr int kNoSlotSaveWarning = 2769;
constexpr int kHlyOpenFilter = 2155;
constexpr int kNoPicture = 2156;
constexpr int kBmpFilterName = 2157;
constexpr int kRubberTooManyColors = 2158;
constexpr int kColorDepthTooLow = 2159;
constexpr int kBadHlyFile = 2164;  // the file is damaged or is not an HLY file

// Bar captions and the close prompt.
constexpr int kPenBarCaption = 2160;
constexpr int kColorBarCaption = 2161;
constexpr int kSaveChangesPrompt = 2162;  // followed directly by the document name

// Refusals of sizes the program cannot hold (size dialog).
constexpr int kSizeOutOfRange = 2170;  // "%d" "%d": the smallest and largest side
constexpr int kSizeTooLarge = 2171;    // "%d": the largest number of grid bytes

// Refusals of damaged bitmap files and of cycle-table values beyond 16 bits.
constexpr int kBitmapNotBitmap = 2200;
constexpr int kBitmapTruncatedHeader = 2201;
constexpr int kBitmapUnknownHeader = 2202;
constexpr int kBitmapBadPlanes = 2203;
constexpr int kBitmapBadSize = 2204;
constexpr int kBitmapTooLarge = 2205;
constexpr int kBitmapBadPixelOffset = 2206;
constexpr int kBitmapBadPalette = 2207;
constexpr int kBitmapUnsupportedCompression = 2208;
constexpr int kBitmapCompressedTopDown = 2209;
constexpr int kBitmapTruncatedPixels = 2210;
constexpr int kBitmapIndexBeyondPalette = 2211;
constexpr int kCycleValueOutOfRange = 2212;

// Refusals of pictures of other formats (knitgrid/picture).
constexpr int kPictureEmpty = 2260;
constexpr int kPictureUnknownFormat = 2261;
constexpr int kPictureTooLarge = 2262;  // "%d" "%d": the largest side, the largest grid size
constexpr int kPictureIncomplete = 2263;
constexpr int kPictureDamaged = 2264;

// Main window: the chain editor is missing ("%s" its path); a file of a kind
// the window cannot open ("%s" its path).
constexpr int kChainNotFound = 2250;
constexpr int kCannotOpenFile = 2251;

// Picture import and export, the knitted look and the recent files list.
constexpr int kImportPictureMenu = 2280;
constexpr int kExportPictureMenu = 2281;
constexpr int kKnittedLookMenu = 2282;
constexpr int kRecentFilesMenu = 2283;
constexpr int kImportPictureCaption = 2284;
constexpr int kOriginalPictureLabel = 2285;
constexpr int kReducedPictureLabel = 2286;
constexpr int kColourCountLabel = 2287;
constexpr int kDitherSwitch = 2288;
constexpr int kRecentFilesMissing = 2289;  // followed by the missing paths, one a line
constexpr int kPictureFileFilter = 2290;
constexpr int kPngFileFilter = 2291;
constexpr int kPictureNotWritten = 2292;  // followed by the reason on a line of its own
constexpr int kPatternPictureTooLarge = 2293;
constexpr int kReducedPictureSize = 2294;  // "%d" "%d" "%d": width, height, colours

// A file that could not be used ("%s" its path), by what was being done.
constexpr int kFileNotOpened = 2300;
constexpr int kFileNotRead = 2301;
constexpr int kFileNotCreated = 2302;
constexpr int kFileNotWritten = 2303;
constexpr int kFileTooLarge = 2304;
constexpr int kFileNotUsable = 2305;
// The reasons of the common system errors.
constexpr int kReasonNoSuchFile = 2310;
constexpr int kReasonAccessDenied = 2311;
constexpr int kReasonDiskFull = 2312;
constexpr int kReasonReadOnlyDisk = 2313;
constexpr int kReasonIsFolder = 2314;
constexpr int kReasonNameTooLong = 2315;
constexpr int kReasonTooManyOpenFiles = 2316;
constexpr int kReasonDiskError = 2317;

// Machine checks: the parts of a problem line, the kinds, the Check panel,
// the rulers and their menu items.
constexpr int kProblemRowLine = 2550;      // "%d" row, "%s" place, "%s" what
constexpr int kProblemNeedles = 2551;      // "%d" "%d"
constexpr int kProblemNeedle = 2552;       // "%d"
constexpr int kProblemCycleRecord = 2553;  // "%d" record, "%d" "%d" rows, "%d" courses
constexpr int kProblemRows = 2554;         // "%d" "%d"
constexpr int kProblemRow = 2555;          // "%d"
constexpr int kProblemLine = 2556;         // "%s" place, "%s" what
constexpr int kSpacingProblem = 2557;      // "%s" "%s" the two colours
constexpr int kNoSlotOnMachine = 2558;     // "%s" colour, "%s" machine type
constexpr int kNoSlotBlankColour = 2559;   // "%s" colour
constexpr int kRubberMarksProblem = 2560;
constexpr int kComboMarksProblem = 2561;
constexpr int kCycleReversed = 2562;
constexpr int kCycleBeyond = 2563;  // "%d" the picture's height
constexpr int kCycleOverlap = 2564;
constexpr int kRowsUncovered = 2565;
constexpr int kFloatProblem = 2566;  // "%s" colour, "%d" needles
constexpr int kValueName = 2567;     // "%d"
// Kinds of problems, 2570 + the kind's index.
constexpr int kFirstCheckKindName = 2570;
constexpr int kCheckKindHeading = 2576;   // "%s" kind, "%d" count
constexpr int kProblemsNotListed = 2577;  // "%d"
constexpr int kCheckMenu = 2580;
constexpr int kShowProblemsMenu = 2581;
constexpr int kRulersMenu = 2582;
constexpr int kNextButton = 2583;
constexpr int kPreviousButton = 2584;
constexpr int kNoProblems = 2585;
constexpr int kLongestFloatLabel = 2586;
constexpr int kFloatCheckOff = 2587;
constexpr int kCycleBandTip = 2588;  // "%d" "%d" rows, "%s" repeats, "%d" courses
constexpr int kNextProblemMenu = 2589;
constexpr int kPreviousProblemMenu = 2590;
// Status-bar help of the check's menu items.
constexpr int kCheckPrompt = 2591;
constexpr int kShowProblemsPrompt = 2592;
constexpr int kRulersPrompt = 2593;
constexpr int kNextProblemPrompt = 2594;
constexpr int kPreviousProblemPrompt = 2595;

}  // namespace knitgrid::text
