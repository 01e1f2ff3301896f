// The pattern editor's typical use, through its windows from New file to the
// saved HLY file.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/file_io.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/ui/cell_editor.h"
#include "knitgrid/document/ui/color_config_dlg.h"
#include "knitgrid/document/ui/color_swatch.h"
#include "knitgrid/document/ui/cycle_dlg.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "wiring_fixture.h"

namespace knitgrid {
namespace {

constexpr int kCell = 10;  // the view's largest cell size: a cell is easy to hit

QPoint centreOf(int column, int row) {
    return {column * kCell + kCell / 2, row * kCell + kCell / 2};
}

TEST_F(WiringTest, NewFileImportConfigureDrawRepeatAndSave) {
    start(kEnglishLocale);
    // 1. New file, 20 × 10.
    newFileThroughDialog(QStringLiteral("20"), QStringLiteral("10"));
    ASSERT_EQ(doc().m_width, 20);

    // 2. A 4 × 2 picture of three colours.
    QString picture = writeBitmap("picture.bmp", {{9, 12, 12, 7}, {7, 7, 9, 9}});
    script().then(chooseFileStep(picture));
    run(commands::kImportPatternBmp);
    ASSERT_EQ(doc().m_colorCount, 3);
    EXPECT_EQ(cell(doc().m_pattern, 0, 1), 5);

    // 3. Colour configuration: the colours in the order the grid meets them
    // (4, 5, 3 from the top-left) go to 1F, 1C1 and 2C1.
    script().then<CColorConfigDlg>([](CColorConfigDlg* dialog) {
        for (auto [pictureCell, slot] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 4}}) {
            QTest::mouseClick(dialog->pictureCell(pictureCell), Qt::LeftButton);
            QTest::mouseClick(dialog->slotCell(slot), Qt::LeftButton);
        }
        okOf(dialog);
    });
    run(commands::kColorConfig);
    EXPECT_EQ(cell(doc().m_pattern, 0, 0), 3);
    EXPECT_EQ(cell(doc().m_pattern, 0, 1), 4);
    EXPECT_EQ(cell(doc().m_pattern, 0, 3), 7);

    // 4. A pen stroke along row 6 from column 2 to column 9, in 1C1.
    CKnitgridView* view = m_frame->patternView();
    m_frame->engine().geometry().setCellSize(kCell);
    view->refresh();
    QApplication::processEvents();
    QWidget* surface = view->viewport();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, centreOf(2, 6));
    for (int column = 3; column <= 9; ++column)
        QTest::mouseMove(surface, centreOf(column, 6));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, centreOf(9, 6));
    for (int column = 2; column <= 9; ++column)
        EXPECT_EQ(cell(doc().m_pattern, 6, column), 4) << column;
    EXPECT_FALSE(m_frame->frameState().m_saved);

    // 5. Set Repeat: 77 cycles for the one record.
    script().then<CCycleDlg>([](CCycleDlg* dialog) {
        dialog->editCell(0, 2);
        ASSERT_NE(dialog->editor(), nullptr);
        QTest::keyClicks(dialog->editor(), QStringLiteral("77"));
        okOf(dialog);
    });
    run(commands::kSetRepeat);
    EXPECT_EQ(doc().m_cycles[0].cycles, 77);

    // 6. Save HLY.
    QString saved = m_dir.filePath("sock.hly");
    script().then(chooseFileStep(saved));
    run(commands::kSaveHly);
    EXPECT_TRUE(script().done());
    EXPECT_TRUE(m_frame->frameState().m_saved);

    // The file read back holds what was drawn: what the writer makes of the
    // document, whose cells were checked above, and the stroke's stitches
    // differ from the untouched row below it.
    std::vector<std::uint8_t> bytes = common::readFile(saved.toStdString());
    HlyContents file = parseHly(bytes);
    EXPECT_EQ(file.width, 20);
    EXPECT_EQ(file.height, 10);
    EXPECT_EQ(file.cycleCount, 1);
    EXPECT_EQ(file.cycles[0].cycles, 77);
    prepareHlyWorkData(doc());
    HlyContents expected = parseHly(buildHlyImage(doc(), saved.toStdString()));
    EXPECT_EQ(file.stitchBytes, expected.stitchBytes);
    EXPECT_EQ(file.colors, expected.colors);
    auto stitch = [&file](int row, int column) {
        return file.stitchBytes[static_cast<std::size_t>(row * 20 + column)];
    };
    EXPECT_NE(stitch(6, 5), stitch(7, 5));
    EXPECT_EQ(stitch(6, 5), stitch(6, 9));
}

}  // namespace
}  // namespace knitgrid
