/*
 * Ties one live check of the document to what shows its result in the main window: the outlines in
 * the view, the two rulers and the Check panel. Cell edits reach the check through the undo
 * history's hook, other changes through signals or documentChanged(). Its changed signal then
 * leads to onProblemsChanged(), which gives the engine the marks and repaints. A problem chosen in
 * the panel ends on the same path, after showProblem() has scrolled to it.
 */
#include "knitgrid/shell/main_frame_checks.h"

#include <QAction>
#include <QGridLayout>
#include <algorithm>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/shell/check_panel.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/live_check.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/view/ui/knitgrid_view.h"
#include "knitgrid/view/ui/pattern_rulers.h"

namespace knitgrid {
namespace {

// A chosen problem is shown with this many cells (or rows) of the picture
// before it, where the picture has them.
constexpr int kCellsBefore = 4;

}  // namespace

// The members are built in the order the header declares them: the panel needs m_live, and the
// rulers need m_centre as their parent.
MainFrameChecks::MainFrameChecks(CMainFrame& frame, CKnitgridDoc& doc, CKnitgridView& view)
    : QObject(&frame),
      m_frame(frame),
      m_doc(doc),
      m_view(view),
      m_live(new LiveCheck(doc, this)),
      m_panel(new CCheckPanel(*m_live, doc, &frame)),
      m_centre(new QWidget(&frame)),
      m_rowRuler(new CPatternRuler(CPatternRuler::Side::Rows, view, m_centre)),
      m_needleRuler(new CPatternRuler(CPatternRuler::Side::Needles, view, m_centre)) {
    m_centre->setObjectName(QStringLiteral("viewWithRulers"));
    auto* grid = new QGridLayout(m_centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_needleRuler, 0, 1);
    grid->addWidget(m_rowRuler, 1, 0);
    grid->addWidget(&view, 1, 1);
    m_rowRuler->setCheck(&m_live->check());
    m_needleRuler->setCheck(&m_live->check());

    frame.addDockWidget(Qt::RightDockWidgetArea, m_panel);
    m_panel->hide();
    connect(m_panel, &CCheckPanel::problemChosen, this, &MainFrameChecks::showProblem);
    connect(m_panel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // A closed panel leaves no problem outlined as the chosen one.
        if (!visible && m_panel->isHidden() && m_panel->current()) {
            // A dock covered by another tab also reports that it is not visible; isHidden() is
            // false then, so the choice survives.
            m_panel->clearCurrent();
            onProblemsChanged();
        }
        refreshCheckMarks();
    });

    m_live->setDrawingProbe([this] { return m_view.engine().buttonHeld(); });
    connect(m_live, &LiveCheck::changed, this, &MainFrameChecks::onProblemsChanged);
    connect(&view, &CKnitgridView::documentChanged, m_live, &LiveCheck::scheduleRefresh);
    connect(frame.colorBar(), &CColorBar::feederColorChanged, m_live, &LiveCheck::scheduleRefresh);
    // The undo history knows the rows each edit, undo and redo changed.
    doc.m_history.onCellsChanged = [live = m_live](const EditStep* step) {
        live->cellsChanged(step);
    };
    m_view.engine().setProblemMarks(&m_live->check());
    // Comes last, so that a change signalled by this first check finds its connections in place.
    m_live->refresh();
}

MainFrameChecks::~MainFrameChecks() {
    // The hook holds a bare pointer to m_live, a child that QObject's destructor deletes after
    // this body; an edit after that would call into a dead object.
    m_doc.m_history.onCellsChanged = nullptr;
}

bool MainFrameChecks::command(int id) {
    switch (id) {
        case commands::kCheckPanel:
            m_panel->setVisible(m_panel->isHidden());
            break;
        case commands::kShowProblems:
            m_showProblems = !m_showProblems;
            onProblemsChanged();
            break;
        case commands::kRulers:
            setRulersShown(!m_rulersShown);
            break;
        case commands::kNextProblem:
            m_panel->show();
            m_panel->next();
            break;
        case commands::kPreviousProblem:
            m_panel->show();
            m_panel->previous();
            break;
        default:
            // An id of another part leaves here with nothing changed, so the caller can tell it
            // was not handled.
            return false;
    }
    refreshCheckMarks();
    return true;
}

const DocumentCheck* MainFrameChecks::shownProblems() const {
    return m_showProblems ? &m_live->check() : nullptr;
}

void MainFrameChecks::refreshCheckMarks() {
    m_frame.action(commands::kCheckPanel)->setChecked(!m_panel->isHidden());
    m_frame.action(commands::kShowProblems)->setChecked(m_showProblems);
    m_frame.action(commands::kRulers)->setChecked(m_rulersShown);
}

void MainFrameChecks::applyLanguage() {
    m_panel->applyLanguage();
    m_rowRuler->updateGeometry();
    m_needleRuler->updateGeometry();
    m_rowRuler->update();
    m_needleRuler->update();
}

void MainFrameChecks::documentChanged() {
    m_live->wholeDocumentChanged();
}

void MainFrameChecks::frameClosing() {
    // Drops the visibility lambda too, since `this` is its context object; otherwise a panel
    // hidden during teardown would still reach the frame's actions.
    disconnect(m_panel, nullptr, this, nullptr);
}

void MainFrameChecks::showProblems(CheckKind kind) {
    // The save read the whole pattern; the panel shows what the save found.
    m_live->wholeDocumentChanged();
    // Checks now, so that chooseFirst() picks from current problems.
    m_live->refresh();
    m_panel->show();
    m_panel->raise();
    m_panel->chooseFirst(kind);
    refreshCheckMarks();
}

void MainFrameChecks::onProblemsChanged() {
    // Null marks switch off the view's outlines only; the rulers keep the check they got in the
    // constructor.
    m_view.engine().setProblemMarks(m_showProblems ? &m_live->check() : nullptr,
                                    m_panel->current());
    m_view.refresh();
    m_rowRuler->update();
    m_needleRuler->update();
}

// Scrolls the view so that the problem's cells (or rows) are in sight, then
// outlines it as the chosen problem.
void MainFrameChecks::showProblem(const Problem& problem) {
    view::ViewEngine& engine = m_view.engine();
    const view::ViewGeometry& g = engine.geometry();
    const int s = g.cellSize();
    // Counts whole cells, and at least one: 300 pixels at 16 a cell give 18 columns, 10 pixels
    // give 1 instead of 0.
    const int columnsShown = std::max(1, g.clientWidth() / s);
    const int rowsShown = std::max(1, g.clientHeight() / s);
    const bool rowKind = isRowKind(problem.kind);
    // The row's source depends on the kind: `row` itself, `from` for Uncovered, else the start of
    // the cycle `record` names, clamped to stay inside the array.
    const int row =
        rowKind ? problem.row
        : problem.kind == CheckKind::Uncovered
            ? problem.from
            : m_doc
                  .m_cycles[static_cast<std::size_t>(std::clamp(problem.record, 0, kMaxCycles - 1))]
                  .start;
    // A row already in sight does not scroll. With rows 0 to 29 shown, row 100 scrolls to 96;
    // going back to row 2 stops at 0.
    if (row < g.firstRow() || row >= g.firstRow() + rowsShown) {
        engine.scrollVertically(view::ScrollRequest::Thumb, std::max(0, row - kCellsBefore));
    }
    // Only row kinds use `from` and `to` as columns here. `to` is inclusive: with columns 0 to 17
    // shown, 17 fits and 18 scrolls.
    if (rowKind &&
        (problem.from < g.firstColumn() || problem.to >= g.firstColumn() + columnsShown)) {
        engine.scrollHorizontally(view::ScrollRequest::Thumb,
                                  std::max(0, problem.from - kCellsBefore));
    }
    onProblemsChanged();
}

void MainFrameChecks::setRulersShown(bool shown) {
    m_rulersShown = shown;
    m_rowRuler->setVisible(shown);
    m_needleRuler->setVisible(shown);
}

}  // namespace knitgrid
