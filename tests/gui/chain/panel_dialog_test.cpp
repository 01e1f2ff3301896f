// The painted panels on the chain editor's window. They read the editor as
// they paint, so a panel that is not asked to repaint after a change keeps
// showing the old state: each change made through the window must repaint
// the panels that show it. Clicks on them leave the field being edited like
// clicks on any control.

#include <QAction>
#include <QPointer>

#include "chain/model/chain_files.h"
#include "chain/ui/jac_data_dlg.h"
#include "chain/ui/panel_widgets.h"
#include "chain_dialog_fixture.h"

namespace chain::testing {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }
    void reset() { m_count = 0; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint) ++m_count;
        return false;
    }

  private:
    QPointer<QWidget> m_widget;
    int m_count = 0;
};

enum Panel { Schematic, ValveGrid, GroupGrid, TrackUsage, TrackPreview, kPanelCount };

class PanelsOnTheWindow : public ChainDialogTest {
  protected:
    void startWithSteps() {
        start();
        appendSteps({5, 6});
        m_counters.clear();
        const std::array<CPaintedPanel*, kPanelCount> panels = {
            dlg().findChild<CMachineSchematic*>(), dlg().findChild<CValveGrid*>(),
            dlg().findChild<CActionGroupGrid*>(), dlg().findChild<CTrackUsageGrid*>(),
            dlg().findChild<CTrackPreview*>()};
        for (CPaintedPanel* panel : panels) {
            ASSERT_NE(panel, nullptr);
            m_counters.push_back(std::make_unique<PaintCounter>(panel));
        }
        settle();
    }
    // Lets pending paints happen, then starts counting afresh.
    void settle() {
        QApplication::processEvents();
        for (auto& counter : m_counters)
            counter->reset();
    }
    void expectRepainted(std::initializer_list<Panel> panels, const char* moment) {
        QApplication::processEvents();
        for (Panel p : panels)
            EXPECT_GT(m_counters[static_cast<std::size_t>(p)]->count(), 0)
                << moment << ": panel " << p << " still shows the old state";
        settle();
    }
    std::vector<std::unique_ptr<PaintCounter>> m_counters;
};

TEST_F(PanelsOnTheWindow, EveryChangeRepaintsThePanelsThatShowIt) {
    startWithSteps();

    clickRow(dlg().stepList(), 0);
    expectRepainted({Schematic, GroupGrid, ValveGrid, TrackPreview, TrackUsage}, "step shown");

    typeInto(field(FieldId::Act), "7");
    leaveField();
    expectRepainted({GroupGrid, ValveGrid, TrackPreview, TrackUsage}, "Act committed");

    typeInto(field(FieldId::ShownGroup), "2");
    leaveField();
    expectRepainted({ValveGrid, TrackPreview, TrackUsage}, "field 1253 committed");

    typeInto(field(FieldId::Track2), "9");
    leaveField();
    expectRepainted({TrackPreview, TrackUsage}, "track number committed");

    dlg().valveActions.push_back(ValveAction{5, 1, 100});
    press(1222);
    expectRepainted({ValveGrid, TrackPreview, TrackUsage}, "action added");

    dlg().valveActions.push_back(ValveAction{5, 6, 200});
    doubleClickRow(dlg().actionList(), 0);
    expectRepainted({ValveGrid}, "action modified");

    clickRow(dlg().actionList(), 0);
    press(1223);
    expectRepainted({ValveGrid}, "action deleted");

    onNextModal<CJacDataDlg>([](CJacDataDlg* jac) { jac->accept(); });
    press(1246);
    expectRepainted({TrackPreview}, "needle-selection editor confirmed");
    QApplication::setActiveWindow(&dlg());  // the editor's window had the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg()));

    typeInto(field(FieldId::TotalNeedles), "144");
    onNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    leaveField();
    expectRepainted({TrackPreview}, "total needles changed");

    auto* grid = dlg().findChild<CActionGroupGrid*>();
    const PanelPoint o = grid->origin();
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(o.x + 17 * 3 + 5, o.y + 5));  // group 4
    EXPECT_EQ(field(FieldId::ShownGroup)->text(), "4");
    expectRepainted({ValveGrid, TrackPreview, TrackUsage}, "group grid clicked");

    chooseFile(m_dir.write("tracks.set", std::vector<std::uint8_t>(kSetImageSize, 0)));
    dlg().findChild<QAction*>("open")->trigger();
    expectRepainted({TrackPreview}, "settings file read");
}

// Without a step, "Act" still names the group the list, the track fields
// and the panels show.
TEST_F(PanelsOnTheWindow, ActWithoutAStepListsItsGroupEverywhere) {
    startWithSteps();
    clickRow(dlg().stepList(), 0);
    press(1218);
    press(1218);
    ASSERT_EQ(program().stepCount, 0);
    program().actionGroups[8].actions[0] = {12, 1, 100};
    program().actionGroups[8].tracks = {7, 7, 7, 7, 7, 7};
    settle();
    typeInto(field(FieldId::Act), "9");
    leaveField();
    EXPECT_EQ(field(FieldId::ShownGroup)->text(), "9");
    EXPECT_EQ(field(FieldId::Track1)->text(), "7");
    ASSERT_EQ(dlg().actionList()->rowCount(), 1);
    EXPECT_EQ(dlg().actionList()->itemText(0, 0), "12");
    expectRepainted({ValveGrid, TrackPreview, TrackUsage}, "Act committed without a step");
}

// A click on a panel leaves the field being edited like a click on any
// control: the typed value is committed before the panel shows the step or
// the group again.
TEST_F(PanelsOnTheWindow, AClickOnAPanelCommitsTheFieldBeingEdited) {
    startWithSteps();
    clickRow(dlg().stepList(), 0);

    auto* schematic = dlg().findChild<CMachineSchematic*>();
    const PanelPoint s = schematic->origin();
    typeInto(field(FieldId::Speed), "77");
    dlg().yarnSettings.push_back(YarnSetting{100, 1, 0});
    QTest::mouseClick(schematic, Qt::LeftButton, {}, QPoint(s.x + 5, s.y + 20));  // MM-1
    ASSERT_EQ(dlg().yarnCalls.size(), 1u);
    EXPECT_EQ(program().steps[0].speed, 77);
    EXPECT_EQ(field(FieldId::Speed)->text(), "77");

    auto* grid = dlg().findChild<CActionGroupGrid*>();
    const PanelPoint g = grid->origin();
    typeInto(field(FieldId::Size), "12");
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(g.x + 17 * 4 + 5, g.y + 5));  // group 5
    EXPECT_EQ(field(FieldId::ShownGroup)->text(), "5");
    EXPECT_EQ(program().steps[0].size, 12);
    EXPECT_EQ(field(FieldId::Size)->text(), "12");
}

}  // namespace
}  // namespace chain::testing
