/*
 * Brings the dialogs into a typical state, once per language, and saves what they look like as PNG
 * files for people to look at. Each pass builds a fresh document, paints and counts its colours,
 * and opens the dialogs one after another on that data. Most pictures go through save(), while the
 * popup list, the open cell editor and the text mask are written separately. The checks cover that
 * windows appear and files are written, not what the pictures show.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <array>
#include <functional>

#include "knitgrid/document/color_config.h"
#include "knitgrid/document/ui/color_combo_box.h"
#include "knitgrid/document/ui/color_config_dlg.h"
#include "knitgrid/document/ui/color_swatch.h"
#include "knitgrid/document/ui/color_transition_dlg.h"
#include "knitgrid/document/ui/cycle_dlg.h"
#include "knitgrid/document/ui/machine_type_dlg.h"
#include "knitgrid/document/ui/rubber_color_dlg.h"
#include "knitgrid/view/ui/add_text_dlg.h"
#include "knitgrid/view/ui/control_area_dlg.h"
#include "knitgrid/view/ui/mode_area.h"
#include "knitgrid/view/ui/mode_dlg.h"
#include "knitgrid/view/ui/new_mode_dlg.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace knitgrid {
namespace {

// Writes a picture of every dialog in both languages into the folder named by
// KNIT_SCREENSHOTS; does nothing without it.
class DialogScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
        // A skip in SetUp also keeps googletest from running the test body, so without the
        // variable no dialog opens and no folder is made.
        if (m_folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
        QDir().mkpath(m_folder);
    }
    // Shows the widget, fits it to its contents and waits until it is on screen before grabbing
    // it. The language suffix keeps the second pass from overwriting the pictures of the first.
    void save(QWidget& widget, const QString& name, int language) {
        widget.show();
        widget.adjustSize();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QString suffix = language == kLanguageChinese ? "zh" : "en";
        EXPECT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + "_" + suffix + ".png")));
    }

    QString m_folder;
};

// Paints diagonal stripes of the indices 3 to 7: cell (0, 0) gets 3, (2, 2) gets 7, and (2, 3)
// starts again at 3. The count must come after the painting, as the colour configuration dialog
// shows the counted colours.
void paintPicture(CKnitgridDoc& doc) {
    for (int r = 0; r < doc.m_height; ++r)
        for (int c = 0; c < doc.m_width; ++c)
            doc.m_pattern[doc.cellIndex(r, c)] = static_cast<std::uint8_t>(3 + (r + c) % 5);
    countPictureColors(doc);
}

TEST_F(DialogScreenshots, EveryDialogInBothLanguages) {
    for (int language : {kLanguageChinese, kLanguageEnglish}) {
        // Declared first in the pass, so the application state and the document outlive the
        // dialogs built on them.
        testing::DocFixture f(8, 8, language);
        paintPicture(*f.doc);
        f.doc->m_cycleCount = 2;
        f.doc->m_cycles[0] = {0, 500, 500};
        // The end, 30, lies below the start, 40, so the picture includes an end cell in red.
        f.doc->m_cycles[1] = {40, 30, 2};

        CMachineTypeDlg machine(6);
        save(machine, "dlg165_machine_type", language);

        const std::array<Color, 2> rubber = {rgb(0, 0, 0), rgb(255, 200, 0)};
        CRubberColorDlg rubberDlg(f.app, rubber);
        save(rubberDlg, "dlg207_rubber_color", language);

        CColorTransitionDlg swap(f.app, ColorTransitionModel(17, false));
        save(swap, "dlg208_color_transition_swap", language);
        // The one-way form, with an arrow to the right; the dialog before it shows the two-way
        // arrow.
        CColorTransitionDlg replace(f.app, ColorTransitionModel(f.doc->slotTotal(), true));
        replace.rightBox()->setCurrentIndex(4);
        save(replace, "dlg208_color_transition_replace", language);
        replace.rightBox()->showPopup();
        // The open list is a window of its own and would be missing from a grab of the dialog, so
        // it is fetched through its view.
        QWidget* popup = replace.rightBox()->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        EXPECT_TRUE(popup->grab().save(QDir(m_folder).filePath(
            QString("dlg208_list_%1.png").arg(language == kLanguageChinese ? "zh" : "en"))));
        replace.rightBox()->hidePopup();

        for (int type : {5, 7}) {
            f.doc->m_machineType = static_cast<std::int16_t>(type);
            CColorConfigDlg config(*f.doc);
            config.show();
            QTest::mouseClick(config.pictureCell(1), Qt::LeftButton);
            QTest::mouseClick(config.slotCell(0), Qt::LeftButton);
            QTest::mouseClick(config.slotCell(ColorConfigModel::kRubberSlot), Qt::LeftButton);
            // Machine type 7 is the one users know as 8F, so the file name says 8F for it.
            save(config, QString("dlg130_color_config_%1F").arg(type == 7 ? 8 : type), language);
        }

        CCycleDlg cycles(*f.doc);
        save(cycles, "dlg143_cycles", language);
        QHeaderView* header = cycles.table()->horizontalHeader();
        // Hits the first header section and sorts by start. The starts 0 and 40 are already in
        // order, so the rows keep their places.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        cycles.editCell(1, 1);
        EXPECT_TRUE(cycles.grab().save(
            QDir(m_folder).filePath(QString("dlg143_cycles_editing_%1.png")
                                        .arg(language == kLanguageChinese ? "zh" : "en"))));

        // Stands in for the program directory while the mode dialog is used, and is deleted with
        // its contents at the end of the pass.
        QTemporaryDir programDir;
        f.app.setProgramDirectory(programDir.path().toStdString());
        view::CModeDlg mode(f.app, -1);
        // Registered before newMode() opens the modal dialog, which would otherwise wait for
        // input. It fills in a grid 6 wide and 5 high and accepts.
        testing::onNextModal<view::CNewModeDlg>([](view::CNewModeDlg* n) {
            n->widthEdit()->setText("6");
            n->heightEdit()->setText("5");
            n->nameEdit()->setText("diamond");
            n->accept();
        });
        mode.newMode();
        mode.saveMode();
        for (QPoint cell : {QPoint(2, 0), QPoint(1, 1), QPoint(3, 1), QPoint(0, 2), QPoint(4, 2),
                            QPoint(1, 3), QPoint(3, 3), QPoint(2, 4)}) {
            // The grid starts 15 pixels in and its cells measure 16, so adding 8 hits the middle:
            // cell (2, 0) is clicked at (55, 23).
            QTest::mouseClick(mode.modeArea(), Qt::LeftButton, {},
                              QPoint(15 + 16 * cell.x() + 8, 15 + 16 * cell.y() + 8));
        }
        save(mode, "dlg204_mode", language);

        view::CNewModeDlg newMode(f.app);
        save(newMode, "dlg205_new_mode", language);

        view::CControlAreaDlg control(f.app);
        save(control, "dlg169_control_area", language);

        view::CAddTextDlg text(f.app);
        text.editor()->setPlainText("花型 AB");
        save(text, "dlg170_add_text", language);
        view::TextMask mask = text.renderText();
        QImage picture(mask.width(), mask.height(), QImage::Format_Grayscale8);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                picture.setPixel(x, y,
                                 mask.mask().pixels[static_cast<std::size_t>(y * mask.width() + x)]
                                     ? 0xFFFFFFFF
                                     : 0xFF000000);
        // Eight times larger each way, so that single mask pixels can be made out.
        EXPECT_TRUE(picture.scaled(picture.size() * 8)
                        .save(QDir(m_folder).filePath(
                            QString("dlg170_text_mask_%1.png")
                                .arg(language == kLanguageChinese ? "zh" : "en"))));
    }
}

}  // namespace
}  // namespace knitgrid
