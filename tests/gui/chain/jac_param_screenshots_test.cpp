// Writes pictures of the parameter dialog, the needle-selection editor and
// its copy dialogs when KNIT_SCREENSHOTS names a folder; otherwise does nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>

#include "chain/ui/jac_data_dlg.h"
#include "chain/ui/needle_copy_dlgs.h"
#include "chain/ui/param_setting_dlg.h"
#include "chain/ui/valve_modify_dlg.h"
#include "gui_test_support.h"

namespace chain {
namespace {

// Shows the window, lets the event loop run for 20 ms so that layout and painting settle, and
// writes what the window then looks like.
void save(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    QTest::qWait(20);
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name)));
    window.hide();
}

// Fills a program and takes the settings from it with paramSettingsOf, so the dialog gets them in
// the form the model produces.
ParamSettings someSettings() {
    ChainProgram program;
    program.params.jacBaseAngles = {10, 20, 30, 40, 50, 60, 70};
    program.params.rubberAngles = {100, 110, 120, 130, 200, 210, 220, 230};
    program.params.zeroPos = 5;
    program.params.posRevSpeed = 80;
    program.params.lapNum = 3;
    program.params.oilTime = 12;
    program.params.oilSpace = 40;
    program.params.jacSegNum = 2;
    program.params.leftPickDown = 90;
    program.params.rightPickDown = 270;
    program.valveEntries[0] = {0, 'I', 35};
    program.valveEntries[1] = {0, 'O', -20};
    // A name in both Chinese and Latin letters shows how the list copes with mixed text.
    program.valveNames[2] = "开启器 Opener";
    return paramSettingsOf(program);
}

NeedleSelection someTracks() {
    NeedleSelection data;
    // Five tracks get different patterns, among them index 19, and the others stay clear.
    for (int n = 0; n < kTrackLength; ++n) {
        data.tracks[0][static_cast<std::size_t>(n)] = n % 2;
        data.tracks[1][static_cast<std::size_t>(n)] = n % 4 == 0;
        data.tracks[2][static_cast<std::size_t>(n)] = n < 60;
        data.tracks[5][static_cast<std::size_t>(n)] = (n / 8) % 2;
        data.tracks[19][static_cast<std::size_t>(n)] = n % 3 == 1;
    }
    return data;
}

TEST(JacParamScreenshots, WritesPicturesWhenAsked) {
    const char* folder = std::getenv("KNIT_SCREENSHOTS");
    // GTEST_SKIP leaves the test at once, before an application or a folder is created.
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
    knitgrid::testing::ensureApplication();
    QDir().mkpath(QString::fromLocal8Bit(folder));
    const QString dir = QString::fromLocal8Bit(folder);

    for (int machineType : {5, 6}) {
        CParamSettingDlg params(someSettings(), machineType);
        // Row 1 exists because the sample settings hold two valve entries.
        params.findChild<QTableWidget*>("valveList1211")->selectRow(1);
        save(params, dir, QStringLiteral("chain_param_setting_type%1.png").arg(machineType));
    }
    for (int needles : {132, 200}) {
        CJacDataDlg jac(someTracks(), needles);
        jac.show();
        // The strip shows 70 needles, so 69 presses reach its last column and the other six scroll
        // it by six.
        for (int i = 0; i < 75; ++i)
            QTest::keyClick(&jac, Qt::Key_Right);
        QTest::mouseClick(&jac, Qt::LeftButton, {}, QPoint(300, 190));  // track 3
        save(jac, dir, QStringLiteral("chain_jac_data_%1.png").arg(needles));
    }
    // The remaining dialogs are shown without exec(), so save() can hide them again and no handler
    // is needed.
    CValveModifyDlg modify("Right Terry Sinker Cam 2Step", "O", "-20");
    save(modify, dir, QStringLiteral("chain_valve_modify.png"));
    CRepCopyDlg repCopy;
    save(repCopy, dir, QStringLiteral("chain_rep_copy.png"));
    CLocCopyDlg locCopy;
    save(locCopy, dir, QStringLiteral("chain_loc_copy.png"));
}

}  // namespace
}  // namespace chain
