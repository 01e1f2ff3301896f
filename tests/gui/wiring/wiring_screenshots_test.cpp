// Pictures of every dialog as the main window opens it, the print preview and
// the main window after the typical use, when KNIT_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrintPreviewDialog>

#include "knitgrid/commands/edit_commands.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "wiring_fixture.h"

namespace knitgrid {
namespace {

namespace vc = view::command;

// A command that opens a modal window, and the middle part of its picture's file name.
struct Shot {
    int command;
    const char* name;
};

constexpr Shot kShots[] = {
    {commands::kNewFile, "size_164"},
    {commands::kFileSizeReset, "size_reset_164"},
    {commands::kMachineType, "machine_165"},
    {commands::kColorConfig, "color_config_130"},
    {commands::kSetRepeat, "cycle_143"},
    {vc::kMold, "mode"},
    {vc::kText, "add_text"},
    {vc::kControlArea, "control_area"},
    {vc::kColourSwap, "color_swap_208"},
    {vc::kColourReplace, "color_replace_208"},
    {commands::kPrintPreview, "print_preview"},
    {commands::kPrintSetup, "print_setup"},
};

TEST_F(WiringTest, Screenshots) {
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    // GTEST_SKIP returns from the test, so an ordinary run opens no window here.
    if (folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    for (auto [locale, language] :
         {std::pair{kChineseLocale, "zh"}, std::pair{kEnglishLocale, "en"}}) {
        start(locale);
        // The first pass stores Chinese, and a stored language outranks the
        // locale at the next start: choose the language as a user would.
        m_frame->runCommand(locale == kEnglishLocale ? commands::kSelectEnglish
                                                     : commands::kSelectChinese);
        m_frame->resize(1100, 760);
        ASSERT_EQ(doc().NewFile(40, 30), SizeCheck::Ok);
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 40; ++column) {
                // Steps from the centre cell (column 20, row 15), counted along rows and columns.
                // Column 20 of row 15 gives 0 and colour 5, column 27 gives 7 and colour 6.
                // Further out, the top three rows get 4 and the rest 3.
                int diamond = std::abs(column - 20) + std::abs(row - 15);
                set(doc().m_pattern, row, column,
                    diamond < 6   ? 5
                    : diamond < 9 ? 6
                    : row < 3     ? 4
                                  : 3);
            }
        }
        m_frame->engine().geometry().setCellSize(10);
        m_frame->patternView()->refresh();
        QApplication::processEvents();
        // Makes a step that saves a picture of the window and closes it. The step runs later, from
        // the script's timer, so it holds its own copies of folder and language; name stays a bare
        // pointer and must be a string literal. "mode" in the Chinese pass becomes
        // wired_mode_zh.png.
        auto grabAndClose = [folder, language = QString::fromLatin1(language)](const char* name) {
            return [folder, language, name](QWidget* modal) {
                // Lets the window finish its layout and painting before it is grabbed.
                QApplication::processEvents();
                EXPECT_TRUE(modal->grab().save(QStringLiteral("%1/wired_%2_%3.png")
                                                   .arg(folder, QLatin1String(name), language)));
                modal->close();
            };
        };
        // One step for each command keeps names and windows paired. A command that opens no
        // window, or just a message box, leaves its step to the next window, whose picture then
        // gets the wrong name; done() below shows the step left over.
        for (const Shot& shot : kShots) {
            script().then(grabAndClose(shot.name));
            run(shot.command);
        }
        QString rubber = writeBitmap("rubber.bmp", {{1, 2, 2, 1}, {2, 1, 1, 1}});
        // This import opens two windows in turn: the first step picks the file, the second takes
        // the picture.
        script().then(chooseFileStep(rubber)).then(grabAndClose("rubber_207"));
        run(commands::kImportRubberBmp);
        // Here the file window itself is the subject; it closes with no file chosen.
        script().then(grabAndClose("open_bmp"));
        run(commands::kImportPatternBmp);
        EXPECT_TRUE(script().done());
        EXPECT_TRUE(m_frame->grab().save(
            QStringLiteral("%1/wired_main_window_%2.png").arg(folder, QLatin1String(language))));
    }
}

}  // namespace
}  // namespace knitgrid
