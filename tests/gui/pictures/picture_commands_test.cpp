/*
 * Drives picture import and export from file to document and back, dialogs included. The calls
 * under test block in modal dialogs, so a test first queues a handler with onNextModal or
 * expectMessage and only then makes the call; flags set in several handlers prove that the dialog
 * really came up. Results are read from the document's size, pattern and undo history, or from the
 * written file. Files the tests write go to a temporary folder.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <set>

#include "common/file_io.h"
#include "knitgrid/document/colors.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/picture/ui/picture_file_commands.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/test_pictures.h"

namespace knitgrid {
namespace {

using testing::DocFixture;
using testing::onNextModal;

// Visits only the cells within the document's width and height; as the set is ordered, the lowest
// colour index comes first in the result.
std::set<std::uint8_t> patternColours(const CKnitgridDoc& doc) {
    std::set<std::uint8_t> colours;
    for (int row = 0; row < doc.m_height; ++row)
        for (int column = 0; column < doc.m_width; ++column)
            colours.insert(doc.m_pattern[doc.cellIndex(row, column)]);
    return colours;
}

class PictureCommandsTest : public ::testing::Test {
  protected:
    PictureCommandsTest() : fixture(4, 3, kLanguageEnglish) {}
    std::filesystem::path temp(const char* name) const {
        return std::filesystem::path(dir.path().toStdString()) / name;
    }

    DocFixture fixture;
    QTemporaryDir dir;
};

TEST_F(PictureCommandsTest, ImportWithFourColoursGivesAPatternOfFourColoursInANewGrid) {
    CKnitgridDoc doc(fixture.app);  // no grid yet
    bool shown = false;
    onNextModal<CImportPictureDlg>([&shown](CImportPictureDlg* dialog) {
        shown = true;
        dialog->sizePresets()->setCurrentIndex(0);  // the picture's size
        // More than four colours to begin with, or setting the limit to 4 would prove nothing.
        EXPECT_GT(dialog->model().preview().palette.size(), 4u);
        dialog->colours()->setValue(4);
        EXPECT_EQ(dialog->model().preview().palette.size(), 4u);
        testing::clickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(importPictureFile(nullptr, doc, testing::kTestPictures / "rose.png"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(doc.m_width, 140);
    EXPECT_EQ(doc.m_height, 92);
    EXPECT_EQ(doc.m_colorCount, 4);
    std::set<std::uint8_t> colours = patternColours(doc);
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_GE(*colours.begin(), kBaseIndex);
}

TEST_F(PictureCommandsTest, PlacingIntoTheOpenPatternKeepsItsSizeAndIsOneUndoStep) {
    CKnitgridDoc& doc = *fixture.doc;
    const std::vector<std::uint8_t> before = doc.m_pattern;
    onNextModal<CImportPictureDlg>([](CImportPictureDlg* dialog) {
        dialog->sizePresets()->setCurrentIndex(0);
        dialog->colours()->setValue(2);
        ASSERT_TRUE(dialog->placeChoice()->isEnabled());
        dialog->placeChoice()->setChecked(true);
        testing::clickButton(dialog, QDialogButtonBox::Ok);
    });
    PictureImportHooks hooks;
    hooks.viewTopLeft.row = 1;
    hooks.viewTopLeft.column = 2;
    EXPECT_TRUE(importPictureFile(nullptr, doc, testing::kTestPictures / "rose.png", hooks));
    // The picture is 140 × 92 and the pattern 4 × 3, so most of the picture falls outside; the
    // pattern must not grow to fit.
    EXPECT_EQ(doc.m_width, 4);
    EXPECT_EQ(doc.m_height, 3);
    for (int column = 0; column < 4; ++column)  // above the view's top-left cell
        EXPECT_EQ(doc.m_pattern[doc.cellIndex(0, column)], before[doc.cellIndex(0, column)]);
    EXPECT_NE(doc.m_pattern, before);
    // A single undo entry covers the whole placement, so one undo has to bring back all cells.
    EXPECT_EQ(doc.m_history.undoCount(), 1u);
    EXPECT_NE(doc.m_history.undo(doc), nullptr);
    EXPECT_EQ(doc.m_pattern, before);
}

TEST_F(PictureCommandsTest, CancelAndRefusedPictureChangeNothing) {
    CKnitgridDoc& doc = *fixture.doc;
    std::vector<std::uint8_t> before = doc.m_pattern;

    onNextModal<CImportPictureDlg>([](CImportPictureDlg* dialog) { dialog->reject(); });
    EXPECT_FALSE(importPictureFile(nullptr, doc, testing::kTestPictures / "rose.png"));
    EXPECT_EQ(doc.m_pattern, before);

    std::vector<std::uint8_t> png = common::readFile(testing::kTestPictures / "rose.png");
    // The first half still opens with the PNG signature, so the file is refused for its missing
    // end and not for its type.
    png.resize(png.size() / 2);
    common::writeFileAtomically(temp("cut.png"), png);
    bool seen = false;
    testing::expectMessage("The picture file is incomplete: it ends before its picture data does.",
                           &seen);
    EXPECT_FALSE(importPictureFile(nullptr, doc, temp("cut.png")));
    EXPECT_TRUE(seen);
    EXPECT_EQ(doc.m_width, 4);
    EXPECT_EQ(doc.m_pattern, before);
}

TEST_F(PictureCommandsTest, ExportWritesAPngTheSizeOfTheDrawnPattern) {
    CKnitgridDoc& doc = *fixture.doc;
    ASSERT_EQ(doc.NewFile(20, 10), SizeCheck::Ok);
    struct Case {
        int cellSize;
        bool knitted;
        QSize expected;
    };
    // The plain export includes 16 control columns and one extra pixel each way: 36 × 4 + 1 = 145
    // by 10 × 4 + 1 = 41. The knitted one holds the picture's cells alone, 200 by 100.
    for (Case c : {Case{4, false, {(20 + 16) * 4 + 1, 10 * 4 + 1}},
                   Case{4, true, {(20 + 16) * 4 + 1, 10 * 4 + 1}},  // too small for stitches
                   Case{10, true, {20 * 10, 10 * 10}}}) {
        std::filesystem::path out = temp("pattern.png");
        ASSERT_TRUE(exportPictureFile(nullptr, doc, c.cellSize, c.knitted, out));
        QImage written(QString::fromStdString(out.string()));
        EXPECT_EQ(written.size(), c.expected) << c.cellSize << " " << c.knitted;
    }
}

TEST_F(PictureCommandsTest, ExportFailuresShowAMessage) {
    CKnitgridDoc empty(fixture.app);
    bool seen = false;
    testing::expectMessage("There is no picture.", &seen);
    EXPECT_FALSE(exportPictureFile(nullptr, empty, 4, false, temp("none.png")));
    EXPECT_TRUE(seen);

    seen = false;
    onNextModal<QMessageBox>([&seen](QMessageBox* box) {
        // Only the start is compared, as more text may follow the line break.
        EXPECT_TRUE(box->text().startsWith("The picture could not be written.\n"));
        seen = true;
        box->accept();
    });
    ASSERT_EQ(fixture.doc->NewFile(4, 3), SizeCheck::Ok);
    EXPECT_FALSE(exportPictureFile(nullptr, *fixture.doc, 4, false, temp("no/such/folder.png")));
    EXPECT_TRUE(seen);
}

TEST_F(PictureCommandsTest, ANameTypedWithoutExtensionIsCheckedForReplacingAsPng) {
    ASSERT_EQ(fixture.doc->NewFile(4, 3), SizeCheck::Ok);
    const std::filesystem::path taken = temp("taken.png");
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    common::writeFileAtomically(taken, bytes);
    bool asked = false;
    onNextModal<QFileDialog>([&asked](QFileDialog* dialog) {
        // Queued from within the first handler and before accept(), since the question opens while
        // accept() is still running.
        onNextModal<QMessageBox>([&asked](QMessageBox* question) {
            asked = true;
            question->reject();  // keep the file
        });
        dialog->selectFile(QStringLiteral("taken"));
        // QFileDialog declares accept() protected; through the base class it is public, and the
        // virtual call still reaches the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
        // After the refusal the dialog may stay open, and exportPicture would not return until it
        // closes.
        if (dialog->isVisible()) dialog->reject();
    });
    const PictureExportFolder folder{QString::fromStdString(dir.path().toStdString()), {}};
    EXPECT_FALSE(exportPicture(nullptr, *fixture.doc, 4, false, folder));
    EXPECT_TRUE(asked) << "the dialog asks before the .png file is replaced";
    // A PNG could not be three bytes long, so this size shows that the old file was left alone.
    EXPECT_EQ(common::readFile(taken).size(), 3u);
}

}  // namespace
}  // namespace knitgrid
