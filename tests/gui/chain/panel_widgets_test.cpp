/*
 * Tests the painted panels one at a time, without the chain editor's window around them. Each
 * panel is built over a ChainEditor, which it reads to paint and to decide whether a click counts;
 * a click that counts comes out as a signal, caught here by a QSignalSpy. Click positions are
 * computed with the cell and box functions of the model, starting from the panel's own origin. The
 * last test writes pictures of all the panels when a folder is named in the environment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "chain/model/chain_editor.h"
#include "chain/model/panel_hits.h"
#include "chain/model/test_support.h"
#include "chain/ui/panel_widgets.h"
#include "gui_test_support.h"

namespace chain {
namespace {

// The midpoint of the cell, well away from edges, where a rounding difference could hit a
// neighbour.
QPoint centre(const PanelRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class PanelWidgets : public ::testing::Test {
  protected:
    void SetUp() override { knitgrid::testing::ensureApplication(); }

    // A shown step, so clicks act.
    void showAStep() { ASSERT_EQ(editor.addStep(0, -1), EditRefusal::None); }

    // Panels are locals of the tests and take this editor by reference, so they are gone before
    // the fixture destroys it.
    ChainEditor editor;
};

TEST_F(PanelWidgets, ClickOnAValveCellEmitsTheValve) {
    showAStep();
    CValveGrid grid(editor);
    QSignalSpy spy(&grid, &CValveGrid::valveClicked);
    // The highest valve is clicked before a low one, so the order of the signals can be told
    // apart.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(valveCell(grid.origin(), 72)));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre(valveCell(grid.origin(), 5)));
    // Only the left button picks a valve.
    QTest::mouseClick(&grid, Qt::RightButton, {}, centre(valveCell(grid.origin(), 6)));
    // Six pixels right of the centre of cell 71 lies between it and cell 72, and a click there
    // belongs to no valve.
    const QPoint gap = centre(valveCell(grid.origin(), 71)) + QPoint(6, 0);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, gap);
    // Of the four clicks, the right click and the one in the gap emit nothing.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 72);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 5);
}

TEST_F(PanelWidgets, PointerOverAValveCellNamesTheValve) {
    CValveGrid grid(editor);
    grid.show();
    const QPoint cell = centre(valveCell(grid.origin(), 5));
    // Sending the help event directly avoids waiting for the hover delay. It carries the position
    // twice, in the widget's and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, cell, grid.mapToGlobal(cell));
    QApplication::sendEvent(&grid, &help);
    // No step has been added, so the name appears even while clicks would be ignored.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Half Terry Sinker Cam"));
}

TEST_F(PanelWidgets, ClicksWithoutACurrentStepEmitNothing) {
    CMachineSchematic schematic(editor);
    CValveGrid valves(editor);
    CActionGroupGrid groups(editor);
    QSignalSpy feeders(&schematic, &CMachineSchematic::feederClicked);
    QSignalSpy yarns(&schematic, &CMachineSchematic::yarnClicked);
    QSignalSpy valveSpy(&valves, &CValveGrid::valveClicked);
    QSignalSpy groupSpy(&groups, &CActionGroupGrid::groupClicked);
    // The same clicks run before and after a step is added, so the step is the only difference
    // between the two results.
    const auto clickAll = [&] {
        QTest::mouseClick(&schematic, Qt::LeftButton, {},
                          centre(schematicFeederBox(schematic.origin(), 2)));
        QTest::mouseClick(&schematic, Qt::LeftButton, {},
                          centre(schematicYarnBox(schematic.origin(), kPh1)));
        QTest::mouseClick(&valves, Qt::LeftButton, {}, centre(valveCell(valves.origin(), 72)));
        QTest::mouseClick(&groups, Qt::LeftButton, {},
                          centre(actionGroupCell(groups.origin(), 13)));
    };
    clickAll();
    // Counts cannot be negative, so a sum of zero means that none of the four signals was emitted.
    EXPECT_EQ(feeders.count() + yarns.count() + valveSpy.count() + groupSpy.count(), 0);

    showAStep();
    clickAll();
    ASSERT_EQ(feeders.count(), 1);
    // Feeders are reported by index from 0, the same number that was passed to schematicFeederBox.
    EXPECT_EQ(feeders.at(0).at(0).toInt(), 2);
    ASSERT_EQ(yarns.count(), 1);
    EXPECT_EQ(yarns.at(0).at(0).toInt(), kPh1);
    ASSERT_EQ(groupSpy.count(), 1);
    EXPECT_EQ(groupSpy.at(0).at(0).toInt(), 13);
    EXPECT_EQ(valveSpy.count(), 1);
}

TEST_F(PanelWidgets, SchematicPaintsTheShownStepAfterRefresh) {
    CMachineSchematic schematic(editor);
    const QPoint box3 = centre(schematicFeederBox(schematic.origin(), 2));
    // Without a step the feeder box is empty and stays white.
    EXPECT_EQ(schematic.grab().toImage().pixelColor(box3), QColor(Qt::white));
    showAStep();
    // The editor is changed directly here, with no window to pass the change on, so the test asks
    // the panel to refresh itself.
    editor.setFeeder(2, {0, 1, 0});
    schematic.refresh();
    EXPECT_EQ(schematic.grab().toImage().pixelColor(box3), QColor(Qt::green));
}

TEST_F(PanelWidgets, EachPanelLandsOnItsDialogOrigin) {
    CMachineSchematic schematic(editor);
    CTrackUsageGrid usage(editor);
    // The casts give both pointers the same type, which a braced list in a range-for needs.
    for (const CPaintedPanel* panel : {static_cast<const CPaintedPanel*>(&schematic),
                                       static_cast<const CPaintedPanel*>(&usage)}) {
        // A panel's origin is measured from its own top left corner. Adding the place of the panel
        // on the dialog gives the point where the drawing starts, which must match the fixed
        // dialog coordinates.
        const QPoint landed =
            panel->dialogPosition() + QPoint(panel->origin().x, panel->origin().y);
        const PanelPoint expected =
            panel == &schematic ? kSchematicOrigin : trackUsageOrigin(kTrackPanelOrigin);
        EXPECT_EQ(landed, QPoint(expected.x, expected.y));
    }
}

// --- Screenshots ---------------------------------------------------------

// A program with four steps; the shown step lists group 3, which uses valve 5
// both ways, a few valves one way, and tracks 1..6 with different patterns.
void loadSampleProgram(ChainEditor& editor, int machineType) {
    ChainProgram& p = editor.program();
    p.machineType = machineType;
    p.totalNeedles = 200;
    // Group numbers count from 1: the second step gets group 3, whose data is filled in at
    // actionGroups[2].
    const int groups[] = {1, 3, 13, 40};
    for (int s = 0; s < 4; ++s) {
        p.steps[static_cast<std::size_t>(s)] = test::sampleStep(s + 1);
        p.steps[static_cast<std::size_t>(s)].actionGroup = static_cast<std::uint8_t>(groups[s]);
    }
    p.stepCount = 4;
    ActionGroup& g = p.actionGroups[2];
    g.actions[0] = {5, 1, 10};
    g.actions[1] = {5, 6, 40};
    g.actions[2] = {12, 2, 90};
    g.actions[3] = {41, 3, 120};
    g.actions[4] = {71, 7, 180};
    g.actions[5] = {72, 0, 999};
    g.tracks = {1, 2, 3, 4, 5, 6};
    for (int n = 0; n < kTrackLength; ++n) {
        const auto at = static_cast<std::size_t>(n);
        p.needleSelection.tracks[0][at] = n % 2;
        p.needleSelection.tracks[1][at] = n % 3 == 0;
        p.needleSelection.tracks[2][at] = n < 100;
        // Runs of ten needles alternate, the first run being clear.
        p.needleSelection.tracks[3][at] = (n / 10) % 2;
        p.needleSelection.tracks[4][at] = n % 8 == 0;
        p.needleSelection.tracks[5][at] = 1;
    }
    // Comes after the steps and their count are in place. Index 1 is the second step, and index 2
    // below is its group 3.
    editor.showStep(1, true);
    editor.showActionGroup(2);
}

TEST_F(PanelWidgets, Screenshots) {
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    if (folder.isEmpty()) return;  // pictures only on request
    QDir().mkpath(folder);
    for (int machineType : {5, 6}) {
        // Declared before the host widget, so the host and the panels it owns are destroyed while
        // the editor they refer to still exists.
        ChainEditor sample(machineType);
        loadSampleProgram(sample, machineType);
        // The panels at their places on a dialog-grey surface.
        QWidget host;
        host.setFixedSize(720, 520);
        // Without this the host would not paint the palette's window colour behind the panels.
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, QColor(192, 192, 192));
        host.setPalette(palette);
        // Each panel is created as a child of the host, which deletes it, so the vector holds
        // plain pointers.
        std::vector<std::pair<QString, CPaintedPanel*>> panels = {
            {"schematic", new CMachineSchematic(sample, &host)},
            {"valve_grid", new CValveGrid(sample, &host)},
            {"action_group_grid", new CActionGroupGrid(sample, &host)},
            {"track_usage", new CTrackUsageGrid(sample, &host)},
            {"track_preview", new CTrackPreview(sample, &host)},
        };
        const QString suffix = QStringLiteral("_type%1.png").arg(machineType);
        for (auto& [name, panel] : panels) {
            // The move puts each panel where the dialog has it, so the final grab of the host
            // shows them in their real arrangement.
            panel->move(panel->dialogPosition());
            EXPECT_TRUE(panel->grab().save(folder + "/chain_panel_" + name + suffix));
        }
        EXPECT_TRUE(host.grab().save(folder + "/chain_panels" + suffix));
    }
}

}  // namespace
}  // namespace chain
