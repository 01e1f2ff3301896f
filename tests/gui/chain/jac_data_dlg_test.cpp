/*
 * Exercises the needle-selection editor as a user would, with key presses, mouse clicks, its
 * scroll bar and its two copy dialogs, and checks the resulting tracks, cursor and painted pixels.
 * Each test constructs the dialog from a selection and a count of shown needles, called W in some
 * comments, then reads the edited copy back through needleSelection(). Needles are numbered from 1
 * in the dialogs and from 0 in the track arrays, and tracks are indexed from 0. Handlers for modal
 * dialogs are registered before the click that opens them.
 */
#include "chain/ui/jac_data_dlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "chain/model/jac_geometry.h"
#include "chain/ui/needle_copy_dlgs.h"
#include "gui_test_support.h"

namespace chain {
namespace {

using knitgrid::testing::ensureApplication;
using knitgrid::testing::onNextModal;

// Sets the first needles of one track and leaves all else clear. The list must not be longer than
// a track, because the copy is unchecked.
NeedleSelection withHead(int track, std::initializer_list<std::uint8_t> head) {
    NeedleSelection data;
    std::copy(head.begin(), head.end(), data.tracks[static_cast<std::size_t>(track)].begin());
    return data;
}

// Both ends are needle numbers counted from 1 and both are included: 133 to 140 reads indexes 132
// to 139, eight values.
std::vector<int> needles(const NeedleSelection& data, int track, int first, int last) {
    const auto& t = data.tracks[static_cast<std::size_t>(track)];
    return std::vector<int>(t.begin() + (first - 1), t.begin() + last);
}

QPoint centre(const PixelRect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class JacDataDlgTest : public ::testing::Test {
  protected:
    void SetUp() override { ensureApplication(); }

    QPushButton* button(CJacDataDlg& dlg, const char* name) {
        return dlg.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QScrollBar* scrollBar(CJacDataDlg& dlg) {
        return dlg.findChild<QScrollBar*>(QStringLiteral("scroll1249"));
    }
    void keys(QWidget* target, Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(target, key);
    }
    // Runs a copy dialog from its button, filling its fields in order.
    template <typename Dialog>
    void copyWith(CJacDataDlg& dlg, const char* buttonName, std::vector<QString> values) {
        // The handler runs inside the click() below, since the copy dialog is modal.
        onNextModal<Dialog>([values](Dialog* copy) {
            // The fields come in the order of the dialog's child widgets, so `values` must be
            // given in that same order.
            const auto edits = copy->template findChildren<QLineEdit*>();
            // A non-fatal check lets the handler go on to accept(); returning early would leave
            // the modal dialog open. The loop is bounded by both sizes for the same reason.
            EXPECT_EQ(edits.size(), static_cast<qsizetype>(values.size()));
            for (std::size_t i = 0; i < values.size() && i < std::size_t(edits.size()); ++i)
                edits[static_cast<qsizetype>(i)]->setText(values[i]);
            copy->accept();
        });
        button(dlg, buttonName)->click();
    }
};

TEST_F(JacDataDlgTest, PaintsTheRulerOverTheShownNeedlesAndTheCurrentTrackFrame) {
    CJacDataDlg dlg(withHead(0, {1, 1}), 200);
    const QImage picture = dlg.grab().toImage();
    const QColor red(255, 0, 0), blue(0, 0, 255), yellow(255, 255, 0);
    // The overview gives each needle two pixels from x 160, so the tick of needle 200 is at 160 +
    // 2 * 200 = 560.
    EXPECT_EQ(picture.pixelColor(160 + 400, 145), red);  // tick of needle 200
    // Needle 256 would have its tick at 160 + 512, but only 200 needles are shown.
    EXPECT_NE(picture.pixelColor(160 + 512, 145), red);  // none beyond W
    EXPECT_EQ(picture.pixelColor(162, 159), blue);       // mark of needle 2, track 1
    EXPECT_EQ(picture.pixelColor(400, 156), yellow);     // frame around track 1
    EXPECT_EQ(picture.pixelColor(50 + 4, 40), red);      // the cursor cell, needle 1 selected
    // Strip cells are nine pixels wide from x 50, so x 72 falls in the third cell. Needle 3 is
    // clear and its cell does not reach up to y 40, which leaves the background there, as at (700,
    // 300).
    EXPECT_EQ(picture.pixelColor(50 + 9 * 2 + 4, 40), picture.pixelColor(700, 300));  // short cell
}

TEST_F(JacDataDlgTest, RightArrowScrollsOnTheSeventiethPress) {
    CJacDataDlg dlg({}, 256);
    dlg.show();
    // The strip shows 70 needles, columns 0 to 69, so 69 presses take the cursor to the last
    // column without scrolling.
    keys(&dlg, Qt::Key_Right, 69);
    EXPECT_EQ(dlg.editor().cursorColumn(), 69);
    EXPECT_EQ(dlg.editor().scrollOffset(), 0);
    QTest::keyClick(&dlg, Qt::Key_Right);
    EXPECT_EQ(dlg.editor().scrollOffset(), 1);
    EXPECT_EQ(scrollBar(dlg)->value(), 1);
    // Offset 1 plus column 69 is index 70, which is needle 71.
    EXPECT_EQ(dlg.editor().cursorNeedle() + 1, 71);
    QTest::keyClick(&dlg, Qt::Key_Up);
    EXPECT_EQ(dlg.needleSelection().tracks[0][70], 1);
}

TEST_F(JacDataDlgTest, EveryKeyReachesTheEditorNotTheFocusedButton) {
    CJacDataDlg dlg({}, 256);
    dlg.show();
    QPushButton* save = button(dlg, "save1");
    save->setFocus();
    // In an ordinary QDialog these keys could press the focused button or close the window; the
    // checks below require that neither happens.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space})
        QTest::keyClick(save, key);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTest::keyClick(&dlg, Qt::Key_Tab);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    QTest::keyClick(save, Qt::Key_Right);
    QTest::keyClick(scrollBar(dlg), Qt::Key_Right);
    QTest::keyClick(save, Qt::Key_Up);
    // Two Right presses, one sent to a button and one to the scroll bar, both moved the cursor.
    // The bar itself must stay at 0.
    EXPECT_EQ(dlg.editor().cursorColumn(), 2);
    EXPECT_EQ(dlg.needleSelection().tracks[0][2], 1);
    EXPECT_EQ(scrollBar(dlg)->value(), 0);
}

TEST_F(JacDataDlgTest, ScrollBarReachesNeedle256) {
    CJacDataDlg dlg({}, 256);
    dlg.show();
    QScrollBar* bar = scrollBar(dlg);
    EXPECT_EQ(bar->minimum(), 0);
    // The last offset is 256 needles less the 70 shown, 186.
    EXPECT_EQ(bar->maximum(), 186);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dlg.editor().scrollOffset(), 20);
    // The bar limits the value to its maximum.
    bar->setValue(500);
    EXPECT_EQ(dlg.editor().scrollOffset(), 186);
    // Six presses more than the 69 needed: the cursor must stop on needle 256, index 186 + 69 =
    // 255.
    keys(&dlg, Qt::Key_Right, 75);
    EXPECT_EQ(dlg.editor().cursorNeedle() + 1, 256);
    EXPECT_EQ(dlg.editor().scrollOffset(), 186);
}

TEST_F(JacDataDlgTest, StripEditsNeedlesAboveTheShownCountAndASecondClickRestores) {
    const NeedleSelection before = withHead(3, {1});
    CJacDataDlg dlg(before, 100);
    dlg.show();
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, centre(overviewTrackBand(3)));
    EXPECT_EQ(dlg.editor().currentTrack(), 3);
    scrollBar(dlg)->setValue(150);
    const QPoint cell = centre(stripHitCell(69));
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, cell);
    // Offset 150 plus cell 69 gives index 219, far beyond the 100 needles shown.
    EXPECT_EQ(dlg.needleSelection().tracks[3][219], 1);  // needle 220
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, cell);
    EXPECT_EQ(dlg.needleSelection(), before);
    QTest::mouseClick(&dlg, Qt::RightButton, {}, cell);
    EXPECT_EQ(dlg.needleSelection(), before);
}

TEST_F(JacDataDlgTest, RepeatCopyLaysTheRunFromNeedleOneUpToTheShownNeedles) {
    NeedleSelection data = withHead(0, {1, 0, 0, 0});
    // A marker beyond the 132 shown needles, to prove that the copy stops there.
    data.tracks[0][200] = 1;
    CJacDataDlg dlg(data, 132);
    // The run of needles 1 to 4 is 1, 0, 0, 0 and fits 33 times into 132, so every fourth needle
    // is set, starting with the first.
    copyWith<CRepCopyDlg>(dlg, "repCopy1254", {"1", "4"});
    const auto& track = dlg.needleSelection().tracks[0];
    for (int i = 0; i < 132; ++i)
        ASSERT_EQ(track[static_cast<std::size_t>(i)], i % 4 == 0 ? 1 : 0) << i;
    EXPECT_EQ(needles(dlg.needleSelection(), 0, 133, 140), std::vector<int>(8, 0));
    EXPECT_EQ(track[200], 1);  // above W: left alone
}

TEST_F(JacDataDlgTest, RepeatCopyOfOneNeedleFillsTheShownNeedles) {
    CJacDataDlg dlg(withHead(0, {0, 0, 1}), 132);
    // The run is needle 3 alone, which is set, so needles 1 and 2 ahead of it are filled too.
    copyWith<CRepCopyDlg>(dlg, "repCopy1254", {"3", "3"});
    EXPECT_EQ(needles(dlg.needleSelection(), 0, 1, 132), std::vector<int>(132, 1));
    EXPECT_EQ(dlg.needleSelection().tracks[0][132], 0);
}

TEST_F(JacDataDlgTest, LocalCopyKeepsThePhaseOfTheRun) {
    NeedleSelection data = withHead(0, {1, 1, 0, 0});
    data.tracks[0][10] = 1;
    CJacDataDlg dlg(data, 256);
    // Needles 1 to 4 are laid over 3 to 10 with the pattern counted from needle 1. Needle 3
    // therefore gets the run's third value, 0, and needle 5 its first, 1. Needle 11, set above,
    // lies just past the target and stays set.
    copyWith<CLocCopyDlg>(dlg, "locCopy1259", {"1", "4", "3", "10"});
    EXPECT_EQ(needles(dlg.needleSelection(), 0, 1, 12),
              (std::vector<int>{1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0}));
}

TEST_F(JacDataDlgTest, ANeedleOutOfRangeIsNamedAndTheCopyDialogStaysOpen) {
    const NeedleSelection before = withHead(0, {1, 0});
    CJacDataDlg dlg(before, 256);
    QString message;
    bool stayedOpen = false;
    onNextModal<CRepCopyDlg>([&](CRepCopyDlg* copy) {
        EXPECT_EQ(copy->findChild<QLineEdit*>("from1134")->text(), "1");
        EXPECT_EQ(copy->findChild<QLineEdit*>("to1135")->text(), "1");
        copy->findChild<QLineEdit*>("to1135")->setText("257");
        // Registered inside the outer handler, so that it catches the message box accept() raises
        // and not the copy dialog.
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        copy->accept();
        // Visibility has to be read before reject() closes the dialog and lets the outer click
        // return.
        stayedOpen = copy->isVisible();
        copy->reject();
    });
    button(dlg, "repCopy1254")->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(message.contains("To")) << message.toStdString();
    EXPECT_TRUE(message.contains("1到256")) << message.toStdString();
    EXPECT_EQ(dlg.needleSelection(), before);
}

TEST_F(JacDataDlgTest, AnEmptyRunIsRefusedInTheCopyDialog) {
    const NeedleSelection before = withHead(0, {1, 0});
    CJacDataDlg dlg(before, 256);
    int messages = 0;
    onNextModal<CLocCopyDlg>([&](CLocCopyDlg* copy) {
        EXPECT_EQ(copy->findChild<QLineEdit*>("copyFrom1134")->text(), "0");
        // The run goes from 4 to 2, so it holds no needle, while the target 1 to 8 is in order.
        const char* texts[] = {"4", "2", "1", "8"};
        const char* names[] = {"copyFrom1134", "copyTo1135", "pasteFrom1136", "pasteTo1137"};
        for (int i = 0; i < 4; ++i)
            copy->findChild<QLineEdit*>(names[i])->setText(texts[i]);
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            ++messages;
            box->accept();
        });
        copy->accept();
        EXPECT_TRUE(copy->isVisible());
        copy->reject();
    });
    button(dlg, "locCopy1259")->click();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(dlg.needleSelection(), before);
}

TEST_F(JacDataDlgTest, SaveHandsTheTracksBackAndCancelNothing) {
    const NeedleSelection program = withHead(0, {1});
    for (const char* closing : {"save1", "cancel2"}) {
        CJacDataDlg dlg(program, 132);
        onNextModal<CJacDataDlg>([&](CJacDataDlg* open) {
            // Down clears needle 1 of the first track, the click moves to track index 7, and Up
            // sets needle 1 there. The cursor stays in its column throughout.
            QTest::keyClick(open, Qt::Key_Down);
            QTest::mouseClick(open, Qt::LeftButton, {}, centre(overviewTrackBand(7)));
            QTest::keyClick(open, Qt::Key_Up);
            button(*open, closing)->click();
        });
        const int result = dlg.exec();
        // Only the new needle is left, because the one the program started with was cleared.
        NeedleSelection expected;
        expected.tracks[7][0] = 1;
        EXPECT_EQ(result, std::string(closing) == "save1" ? QDialog::Accepted : QDialog::Rejected);
        // The caller copies the tracks back only on SAVE.
        const NeedleSelection after = result == QDialog::Accepted ? dlg.needleSelection() : program;
        EXPECT_EQ(after, result == QDialog::Accepted ? expected : program) << closing;
    }
}

}  // namespace
}  // namespace chain
