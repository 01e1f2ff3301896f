// The menus, the two toolbars, the colour bar and the status bar of the main
// window, all built from the command table.
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/command_table.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/command_registry.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/main_frame_checks.h"
#include "knitgrid/shell/toolbar_icons.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {
namespace {

// Panes 1 .. 4 of the status bar: picture size, position, feeder, repeat count.
constexpr std::array kPaneWidths = {120, 90, 40, 120};
// Toolbar buttons are drawn for 17 × 15 pixels and scale with the screen.
constexpr QSize kButtonSize(17, 15);
constexpr int kMainToolBarId = commands::kToolbar;

// Shows a toolbar button's tooltip from the command table at the moment it is
// asked for, so that it follows the language; a command without text shows none.
class ToolTipLookup : public QObject {
  public:
    ToolTipLookup(const CommandRegistry& registry, QObject* parent)
        : QObject(parent), m_registry(registry) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button == nullptr || button->defaultAction() == nullptr) return false;
        QString tip = m_registry.toolTip(button->defaultAction()->data().toInt());
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, button);
        }
        return true;
    }

  private:
    const CommandRegistry& m_registry;
};

}  // namespace

void CMainFrame::createMenus() {
    for (const commands::MenuBarEntry& entry : commands::menuBarLayout()) {
        if (entry.commandId != 0) {
            menuBar()->addAction(action(entry.commandId));
            continue;
        }
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QStringLiteral("menu%1").arg(entry.titleTextId));
        m_popups.append({menu, entry.titleTextId});
        // Menus show the tooltips of their items that have one of their own
        // (why an item is greyed).
        menu->setToolTipsVisible(true);
        for (int id : entry.items) {
            if (id == commands::kSeparator) {
                menu->addSeparator();
            } else if (id == commands::kSubmenu) {
                const commands::Submenu* sub = commands::submenuOf(entry.titleTextId);
                QMenu* submenu = menu->addMenu(QString());
                submenu->setObjectName(QStringLiteral("menu%1").arg(sub->titleTextId));
                m_popups.append({submenu, sub->titleTextId});
                for (int subId : sub->items)
                    submenu->addAction(action(subId));
                connect(submenu, &QMenu::aboutToShow, this, &CMainFrame::refreshCheckMarks);
            } else {
                menu->addAction(action(id));
            }
        }
        // Check marks follow the view's tools and the bars' visibility.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::refreshCheckMarks);
    }
    auto* languages = new QActionGroup(this);
    languages->addAction(action(commands::kSelectChinese));
    languages->addAction(action(commands::kSelectEnglish));
}

void CMainFrame::installToolTips(QToolBar* bar) {
    auto* lookup = new ToolTipLookup(*m_registry, bar);
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        button->installEventFilter(lookup);
    }
}

void CMainFrame::createMainToolBar() {
    m_mainToolBar = new QToolBar(this);
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_mainToolBar->setIconSize(kButtonSize);
    m_mainToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : commands::mainToolbarLayout()) {
        if (id == commands::kSeparator) {
            m_mainToolBar->addSeparator();
            continue;
        }
        action(id)->setIcon(toolbarIcon(id));
        m_mainToolBar->addAction(action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
    installToolTips(m_mainToolBar);
    connectBarToggle(kMainToolBarId, m_mainToolBar);
}

void CMainFrame::createPenBar() {
    m_penBar = new QToolBar(this);
    m_penBar->setObjectName(QStringLiteral("penBar"));
    m_penBar->setIconSize(kButtonSize);
    m_penBar->setAllowedAreas(Qt::LeftToolBarArea | Qt::RightToolBarArea);
    m_penBar->setOrientation(Qt::Vertical);
    // Two buttons per row: a grid of tool buttons inside the bar.
    auto* grid = new QWidget(m_penBar);
    grid->setObjectName(QStringLiteral("penGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    int place = 0;
    for (int id : commands::penBarLayout()) {
        action(id)->setIcon(toolbarIcon(id));
        auto* button = new QToolButton(grid);
        button->setObjectName(QStringLiteral("penButton%1").arg(id));
        button->setDefaultAction(action(id));
        button->setAutoRaise(true);
        button->setIconSize(kButtonSize);
        layout->addWidget(button, place / commands::kPenBarButtonsPerRow,
                          place % commands::kPenBarButtonsPerRow);
        ++place;
    }
    m_penBar->addWidget(grid);
    addToolBar(Qt::LeftToolBarArea, m_penBar);
    installToolTips(m_penBar);
    connectBarToggle(commands::kPenBar, m_penBar);
}

void CMainFrame::createColorBar() {
    m_colorBar = new CColorBar(m_app.state(), m_app.document().m_machineType, this);
    addToolBar(Qt::BottomToolBarArea, m_colorBar);
    connectBarToggle(commands::kColorBar, m_colorBar);
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // Pane 0 is the bar's message area: it stretches and shows the prompts.
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i + 1));
        // The starting widths; the language then sizes each to its texts.
        pane->setFixedWidth(kPaneWidths[i]);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    m_bars.insert(commands::kStatusBar, bar);
}

void CMainFrame::connectBarToggle(int commandId, QWidget* bar) {
    m_bars.insert(commandId, bar);
    if (auto* toolBar = qobject_cast<QToolBar*>(bar)) {
        connect(toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::refreshCheckMarks);
    }
}

void CMainFrame::toggleBar(int commandId) {
    QWidget* bar = m_bars.value(commandId);
    bar->setVisible(bar->isHidden());
    refreshCheckMarks();
}

void CMainFrame::refreshCheckMarks() {
    for (auto it = m_bars.cbegin(); it != m_bars.cend(); ++it) {
        action(it.key())->setChecked(!it.value()->isHidden());
    }
    for (int id : commands::penBarLayout()) {
        QAction* tool = action(id);
        if (tool->isCheckable()) tool->setChecked(m_view != nullptr && m_view->isChecked(id));
    }
    action(view::command::kKnittedLook)->setChecked(m_view != nullptr && m_view->knittedLook());
    if (m_view != nullptr) refreshLayerMarks();
    if (m_checks != nullptr) m_checks->refreshCheckMarks();
}

}  // namespace knitgrid
