/*
 * Drives the mode, new mode, control area and add text dialogs with simulated clicks and keys and
 * checks what each one leaves behind for its caller. A DocFixture supplies the app object that the
 * dialogs work on. Where a step opens a further modal dialog, its answer is queued first and runs
 * from that dialog's event loop, since the call that opens it returns only once it has closed.
 * Text sizes are compared with font metrics measured at run time, so the expected widths follow
 * whichever font the machine has.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <filesystem>

#include "knitgrid/view/edit/text_block.h"
#include "knitgrid/view/ui/add_text_dlg.h"
#include "knitgrid/view/ui/control_area_dlg.h"
#include "knitgrid/view/ui/mode_area.h"
#include "knitgrid/view/ui/mode_dlg.h"
#include "knitgrid/view/ui/new_mode_dlg.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace knitgrid::view {
namespace {

using knitgrid::testing::DocFixture;

// A program directory of its own, without a mode folder until a save.
class ModeDlgTest : public ::testing::Test {
  protected:
    // The directory is set before a test builds its dialog, because CModeDlg already fills its
    // list while it is being constructed.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        f.app.setProgramDirectory(m_dir.path().toStdString());
    }
    // New through the menu, typed into the new mode dialog.
    void newMode(CModeDlg& dlg, const QString& name, const QString& width = "3",
                 const QString& height = "2") {
        // Queued before dlg.newMode(), which blocks while the new mode dialog is up. The capture
        // is by value, so the handler carries its own copies of the three strings.
        knitgrid::testing::onNextModal<CNewModeDlg>([=](CNewModeDlg* n) {
            n->widthEdit()->setText(width);
            n->heightEdit()->setText(height);
            n->nameEdit()->setText(name);
            knitgrid::testing::clickButton(n, QDialogButtonBox::Ok);
        });
        dlg.newMode();
    }
    // Counts exact matches of the whole file name, so a name listed twice shows up as 2 and not
    // merely as present.
    int listed(CModeDlg& dlg, const QString& name) {
        return static_cast<int>(dlg.list()->findItems(name, Qt::MatchExactly).size());
    }

    // Declared before f and therefore destroyed after it: the folder outlives the app that points
    // at it.
    QTemporaryDir m_dir;
    DocFixture f;
};

TEST_F(ModeDlgTest, LeftReleaseSetsAndRightPressClearsACell) {
    CModeDlg dlg(f.app, -1);
    dlg.show();
    newMode(dlg, "stripe");
    // A reference to the editor's own picture, so the checks below see each edit without fetching
    // it again.
    const ModePicture& mode = dlg.editor().picture();
    ASSERT_EQ(mode.width, 3);
    EXPECT_EQ(mode.pixels[mode.indexOf(0, 0)], kModeClearPixel);

    QTest::mousePress(dlg.modeArea(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(mode.pixels[mode.indexOf(0, 0)], kModeClearPixel);  // a press alone does nothing
    QTest::mouseRelease(dlg.modeArea(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(mode.pixels[mode.indexOf(0, 0)], kModeSetPixel);
    // The point is (50, 34). Less the offset of 15 that leaves (35, 19), which at 16 pixels a cell
    // is column 2, row 1; indexOf takes the row first.
    QTest::mouseClick(dlg.modeArea(), Qt::LeftButton, {}, QPoint(15 + 16 * 2 + 3, 15 + 16 + 3));
    EXPECT_EQ(mode.pixels[mode.indexOf(1, 2)], kModeSetPixel);

    // The right button acts on the press itself, so no release is sent before the check.
    QTest::mousePress(dlg.modeArea(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(mode.pixels[mode.indexOf(0, 0)], kModeClearPixel);

    knitgrid::testing::clickButton(&dlg, QDialogButtonBox::Ok);
    // An assertion, because the lines below dereference the optional.
    ASSERT_TRUE(dlg.takenMode().has_value());
    EXPECT_EQ(dlg.takenMode()->mode.width, 3);
    EXPECT_TRUE(dlg.takenMode()->mode.isSet(1, 2));
    EXPECT_FALSE(dlg.takenMode()->mode.isSet(0, 0));
}

TEST_F(ModeDlgTest, SaveListsTheNewNameOnceAndReopeningFindsIt) {
    {
        // The inner scope destroys this dialog before the next one opens, so what the second finds
        // must come from the folder.
        CModeDlg dlg(f.app, -1);
        dlg.show();
        EXPECT_EQ(dlg.list()->count(), 0);
        newMode(dlg, "zig");
        EXPECT_EQ(listed(dlg, "zig.bmp"), 0);  // not written yet
        dlg.saveMode();
        // Saving again under the same name must not add a second entry.
        dlg.saveMode();
        EXPECT_EQ(listed(dlg, "zig.bmp"), 1);
        newMode(dlg, "abc");
        dlg.saveMode();
        // Saved after zig.bmp yet listed before it, so new names are not simply appended.
        EXPECT_EQ(dlg.list()->item(0)->text(), "abc.bmp");
    }
    EXPECT_TRUE(std::filesystem::exists(modeFolder(f.app.programDirectory()) / "zig.bmp"));
    // Row 1 is zig.bmp, after abc.bmp in row 0. The constructor alone selects the row and loads
    // its picture, without a click or show().
    CModeDlg again(f.app, 1);
    EXPECT_EQ(again.list()->currentRow(), 1);
    EXPECT_EQ(again.editor().picture().width, 3);
    knitgrid::testing::clickButton(&again, QDialogButtonBox::Cancel);
    EXPECT_FALSE(again.takenMode().has_value());
}

TEST_F(ModeDlgTest, NewModeRefusesABadSizeOrName) {
    struct Case {
        QString width;
        QString name;
    };
    // Each case has one bad field: a width of zero, a width that is no number, and a name that
    // climbs out of its folder. The height keeps the dialog's starting value.
    for (const Case& c : {Case{"0", "ok"}, Case{"x", "ok"}, Case{"4", "../up"}}) {
        CNewModeDlg dlg(f.app);
        dlg.widthEdit()->setText(c.width);
        dlg.nameEdit()->setText(c.name);
        bool seen = false;
        knitgrid::testing::onNextModal<QMessageBox>([&seen](QMessageBox* box) {
            seen = true;
            box->accept();
        });
        dlg.accept();
        EXPECT_TRUE(seen) << c.width.toStdString() << " " << c.name.toStdString();
        // Rejected is also the result of a dialog that has not finished, so this shows that
        // accept() stopped at the message.
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
}

TEST(ControlAreaDlg, SlowSpeedsExcludeEachOther) {
    DocFixture f;
    CControlAreaDlg dlg(f.app);
    dlg.show();
    EXPECT_EQ(dlg.box(control::kSlow1)->text(), "慢速1");
    QTest::mouseClick(dlg.box(control::kR1), Qt::LeftButton);
    QTest::mouseClick(dlg.box(control::kSlow1), Qt::LeftButton);
    // Choosing the third slow speed must clear the first, while R1, which is not a slow speed,
    // stays ticked.
    QTest::mouseClick(dlg.box(control::kSlow3), Qt::LeftButton);
    for (int k = 0; k < kControlColumns; ++k) {
        bool expected = k == control::kR1 || k == control::kSlow3;
        EXPECT_EQ(dlg.box(k)->isChecked(), expected) << k;
        EXPECT_EQ(dlg.flags().isSet(k), expected) << k;
    }
}

TEST(AddTextDlg, TwoLettersGiveABlockAsLargeAsTheTextsExtent) {
    DocFixture f;
    CAddTextDlg dlg(f.app);
    dlg.show();
    EXPECT_EQ(dlg.textFont(), TextFont{});
    QTest::keyClicks(dlg.editor(), "AB");
    knitgrid::testing::clickButton(&dlg, QDialogButtonBox::Ok);
    TextMask rendered = dlg.renderText();
    // Measured with the dialog's own font, so the expected extent holds for whatever face was
    // found.
    QFontMetrics metrics(qtFont(dlg.textFont()));
    EXPECT_EQ(rendered.width(), metrics.horizontalAdvance("AB"));
    EXPECT_EQ(rendered.height(), metrics.height());
    Block block = textBlock(rendered.mask(), 5);
    EXPECT_EQ(block.width, rendered.width());
    EXPECT_EQ(block.height, rendered.height());
    // Set pixels become colour 5 and the rest the base index. Both must occur, but their numbers
    // depend on the glyph shapes.
    EXPECT_NE(std::count(block.cells.begin(), block.cells.end(), 5), 0);
    EXPECT_NE(std::count(block.cells.begin(), block.cells.end(), kBaseIndex), 0);
}

TEST(AddTextDlg, LineBreaksAreNotFollowedAndAMissingFaceFallsBackToAChineseOne) {
    DocFixture f;
    QFont font = qtFont(TextFont{});
    EXPECT_EQ(QFontInfo(font).pixelSize(), 12);
    // On a machine without a simplified Chinese font there is nothing to fall back to, so that
    // counts as a pass.
    EXPECT_TRUE(
        QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty() ||
        QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::SimplifiedChinese));
    // Were the break followed, the mask would be as wide as one letter instead of two.
    EXPECT_EQ(TextMask("A\nB", font).width(), TextMask("AB", font).width());
    EXPECT_EQ(TextMask("", font).mask().width, 0);
    EXPECT_GT(TextMask("中文", font).width(), 0);
}

// A text wider than any grid is cut at the largest side a grid may have.
TEST(AddTextDlg, ATextWiderThanAnyGridIsCutToTheLargestSide) {
    DocFixture f;
    TextFont large;
    large.height = -200;
    const TextMask mask(QString(400, QLatin1Char('W')), qtFont(large));
    // The extent and the mask must be cut alike, or a block built from one would not match the
    // other.
    EXPECT_EQ(mask.width(), kMaxSide);
    EXPECT_EQ(mask.mask().width, kMaxSide);
}

}  // namespace
}  // namespace knitgrid::view
