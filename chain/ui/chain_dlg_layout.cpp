// Building the chain editor's window: menus, the three columns and their
// controls, colours and the machine-type relabelling.

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "chain/controls/color_list_ctrl.h"
#include "chain/controls/qt_colour.h"
#include "chain/model/chain_texts.h"
#include "chain/model/control_tips.h"
#include "chain/model/panel_geometry.h"
#include "chain/ui/chain_dlg.h"
#include "chain/ui/chain_widgets.h"

namespace chain {
namespace {

// Light grey of the dialog background, (192, 192, 192).
constexpr Colour kDialogGrey = 0xC0C0C0;
// Widths in characters of the edit fields.
constexpr int kFieldChars = 5;
constexpr int kTotalNeedleChars = 5;
// Widths of the lists in characters (rows show names such as "Heel Upper Picker").
constexpr int kStepListChars = 18;
// Room around a row's text (cell margins and grid lines), in pixels.
constexpr int kStepRowPadding = 16;
// Room beside a cell's text in the feeder and yarn-finger lists, in pixels.
constexpr int kSettingColumnPadding = 14;
constexpr int kActionListChars = 20;

// Control ids of the labels and buttons that the other parts refer to.
constexpr int kStepUpId = 1215;
constexpr int kStepDownId = 1216;
constexpr int kStepAddId = 1217;
constexpr int kStepDelId = 1218;
constexpr int kStepCopyId = 1254;
constexpr int kModeImportId = 32771;
constexpr int kModeSaveId = 32772;
constexpr int kBaseChainImportId = 1004;
constexpr int kEnterButtonId = 1208;
constexpr int kActionUpId = 1220;
constexpr int kActionDownId = 1221;
constexpr int kActionAddId = 1222;
constexpr int kActionDelId = 1223;
constexpr int kActionCopyId = 1003;
constexpr int kJacButtonId = 1246;
constexpr std::array<int, kSwitchCount> kSwitchIds = {1232, 1229, 1230, 1231};
constexpr std::array<int, kTracksPerGroup> kTrackLabelIds = {0, 0, 0, 0, 1269, 1270};

QString controlName(int id) {
    return QStringLiteral("c%1").arg(id);
}

QLabel* makeLabel(std::string_view text, QWidget* parent) {
    return new QLabel(qText(text), parent);
}

// A widget that may be hidden keeps its place, so that nothing around it moves.
void keepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

void setControlToolTip(QWidget* widget, int controlId) {
    const std::string_view tip = controlToolTip(controlId);
    if (!tip.empty()) widget->setToolTip(qText(tip));
}

// The width of the widest of `texts` in `widget`'s font, with room for a frame.
int widestText(const QWidget* widget, std::initializer_list<std::string_view> texts) {
    constexpr int kFrameRoom = 12;
    int width = 0;
    for (std::string_view text : texts)
        width = std::max(width, widget->fontMetrics().horizontalAdvance(qText(text)));
    return width + kFrameRoom;
}

}  // namespace

void CChainDlg::buildMenus() {
    m_menuBar = new QMenuBar(this);
    QMenu* file = m_menuBar->addMenu(qText(text::kFileMenu));
    // A menu takes no focus, so the field being edited is committed before
    // the command runs, as if it had been left: what is saved is what shows.
    auto command = [this](void (CChainDlg::*slot)()) {
        return [this, slot] {
            commitFocusedField();
            (this->*slot)();
        };
    };
    auto add = [this, command](QMenu* menu, std::string_view label, const char* name,
                               void (CChainDlg::*slot)()) {
        QAction* action = menu->addAction(qText(label));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, command(slot));
        return action;
    };
    add(file, text::kOpenMenu, "open", &CChainDlg::onOpen);
    add(file, text::kModeImportMenu, "modeImport", &CChainDlg::onModeImport);
    add(file, text::kModeSaveMenu, "modeSave", &CChainDlg::onModeSave);
    add(file, text::kSaveMenu, "save", &CChainDlg::onSave);
    QMenu* edit = m_menuBar->addMenu(qText(text::kEditMenu));
    // Undo and Redo take back what is typed in a field rather than commit
    // it: committed, it would be the step they undo, or end the redo steps.
    auto addUndo = [this, edit](std::string_view label, const char* name,
                                void (CChainDlg::*slot)()) {
        QAction* action = edit->addAction(qText(label));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_undoAction = addUndo(text::kUndoMenu, "undo", &CChainDlg::onUndo);
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = addUndo(text::kRedoMenu, "redo", &CChainDlg::onRedo);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QAction* parameters = m_menuBar->addAction(qText(text::kParametersMenu));
    parameters->setObjectName(QStringLiteral("parameters"));
    connect(parameters, &QAction::triggered, this, command(&CChainDlg::onParametersCommand));
    QMenu* help = m_menuBar->addMenu(qText(text::kHelpMenu));
    QAction* helpAbout = help->addAction(qText(text::kHelpAboutMenu));
    helpAbout->setObjectName(QStringLiteral("helpAbout"));
    connect(helpAbout, &QAction::triggered, this, &CChainDlg::showAbout);

    // The window menu of the platform cannot take entries here; the entry
    // sits in the window's own context menu as well (contextMenuEvent).
    m_aboutAction = new QAction(qText(text::kAboutMenu), this);
    m_aboutAction->setObjectName(QStringLiteral("about"));
    connect(m_aboutAction, &QAction::triggered, this, &CChainDlg::showAbout);
}

QLineEdit* CChainDlg::makeField(FieldId id) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(controlName(fieldRule(id).controlId));
    const int chars = id == FieldId::TotalNeedles ? kTotalNeedleChars : kFieldChars;
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 8);
    edit->installEventFilter(this);
    m_fields[fieldIndex(id)] = edit;
    return edit;
}

QPushButton* CChainDlg::makeButton(int controlId, std::string_view text) {
    auto* button = new QPushButton(qText(text), this);
    button->setObjectName(controlName(controlId));
    button->setAutoDefault(false);
    setControlToolTip(button, controlId);
    return button;
}

QWidget* CChainDlg::buildLeftColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* total = new QHBoxLayout;
    total->addWidget(makeLabel(fieldRule(FieldId::TotalNeedles).label, column));
    total->addWidget(makeField(FieldId::TotalNeedles));
    total->addStretch();
    layout->addLayout(total);

    auto* steps = new QGridLayout;
    steps->addWidget(makeLabel(text::kStepListLabel, column), 0, 0, Qt::AlignTop);
    m_stepList = new CReportList(column);
    m_stepList->setObjectName(QStringLiteral("c1211"));
    m_stepList->insertColumn(0, qText(text::kPositionColumn));
    // A fixed width with the scroll bar's room always taken: a long name or
    // a scroll bar appearing moves nothing.
    m_stepList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    int longestName = m_stepList->fontMetrics().averageCharWidth() * kStepListChars;
    for (int code = 0; code < kPositionCount; ++code)
        longestName = std::max(
            longestName, m_stepList->fontMetrics().horizontalAdvance(qText(positionName(code))));
    m_stepList->setFixedWidth(longestName + kStepRowPadding +
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                              2 * m_stepList->frameWidth());
    setControlToolTip(m_stepList, 1211);
    steps->addWidget(m_stepList, 0, 1);
    auto* stepButtons = new QVBoxLayout;
    QPushButton* up = makeButton(kStepUpId, {});
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    QPushButton* down = makeButton(kStepDownId, {});
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    QPushButton* addStep = makeButton(kStepAddId, text::kAddButton);
    QPushButton* delStep = makeButton(kStepDelId, text::kDelButton);
    QPushButton* copySteps = makeButton(kStepCopyId, text::kCopyButton);
    QPushButton* modeImport = makeButton(kModeImportId, text::kModeImportButton);
    QPushButton* modeSave = makeButton(kModeSaveId, text::kModeSaveButton);
    QPushButton* baseChain = makeButton(kBaseChainImportId, text::kBaseChainImportButton);
    for (QPushButton* b : {up, down, addStep, delStep, copySteps, modeImport, modeSave, baseChain})
        stepButtons->addWidget(b);
    stepButtons->addStretch();
    steps->addLayout(stepButtons, 0, 2);
    layout->addLayout(steps, 1);

    connect(up, &QPushButton::clicked, this, &CChainDlg::onPreviousStep);
    connect(down, &QPushButton::clicked, this, &CChainDlg::onNextStep);
    connect(addStep, &QPushButton::clicked, this, &CChainDlg::onAddStep);
    connect(delStep, &QPushButton::clicked, this, &CChainDlg::onDeleteStep);
    connect(copySteps, &QPushButton::clicked, this, &CChainDlg::onCopySteps);
    connect(modeImport, &QPushButton::clicked, this, &CChainDlg::onModeImport);
    connect(modeSave, &QPushButton::clicked, this, &CChainDlg::onModeSave);
    // "Base Chain Imp" has no command behind it on this machine.
    connect(m_stepList, &CReportList::rowClicked, this, &CChainDlg::onStepClicked);
    connect(m_stepList, &CReportList::rowDoubleClicked, this, &CChainDlg::onStepDoubleClicked);
    connect(m_stepList, &CReportList::upDownPressed, this, &CChainDlg::onStepKey);

    layout->addWidget(buildStepFields());
    layout->addWidget(buildSwitches());
    return column;
}

QWidget* CChainDlg::buildStepFields() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // Pairs of label and field, two pairs a row, as the technicians know them.
    const std::array<FieldId, 11> order = {FieldId::Step,    FieldId::Act,     FieldId::Size,
                                           FieldId::Speed,   FieldId::Stitch1, FieldId::Rubber,
                                           FieldId::Stitch2, FieldId::Space1,  FieldId::Grad1,
                                           FieldId::Space2,  FieldId::Grad2};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int row = static_cast<int>(i / 2);
        const int column = static_cast<int>(i % 2) * 2;
        grid->addWidget(makeLabel(fieldRule(order[i]).label, box), row, column);
        grid->addWidget(makeField(order[i]), row, column + 1);
    }
    fieldEdit(FieldId::Step)->setEnabled(false);
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* CChainDlg::buildSwitches() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::array<Switch, kSwitchCount> switches = {Switch::So, Switch::Da, Switch::Oil,
                                                       Switch::Dp};
    for (std::size_t s = 0; s < switches.size(); ++s) {
        auto* label = new ClickLabel(qText(text::kSwitchTexts[s]), box);
        label->setObjectName(controlName(kSwitchIds[s]));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 16);
        m_switches[s] = label;
        setControlToolTip(label, kSwitchIds[s]);
        const int column = static_cast<int>(s) * 2;
        grid->addWidget(makeLabel(text::kSwitchLabels[s], box), 0, column);
        grid->addWidget(label, 0, column + 1);
        const Switch which = switches[s];
        connect(label, &ClickLabel::clicked, this, [this, which] { onSwitchClicked(which); });
    }
    m_jacSource = new ClickLabel(qText(jacSourceText(0)), box);
    m_jacSource->setObjectName(QStringLiteral("c1258"));
    m_direction = new ClickLabel(qText(directionText(0)), box);
    m_direction->setObjectName(QStringLiteral("c1256"));
    // Room for the longest text of each, so that a step's choice moves nothing.
    m_jacSource->setMinimumWidth(
        widestText(m_jacSource, {jacSourceText(0), jacSourceText(1), jacSourceText(2)}));
    m_direction->setMinimumWidth(
        widestText(m_direction, {directionText(0), directionText(1), directionText(2)}));
    setControlToolTip(m_jacSource, 1258);
    setControlToolTip(m_direction, 1256);
    grid->addWidget(makeLabel(text::kJacLabel, box), 1, 0);
    grid->addWidget(m_jacSource, 1, 1, 1, 3);
    grid->addWidget(makeLabel(text::kDirectionLabel, box), 1, 4);
    grid->addWidget(m_direction, 1, 5, 1, 3);
    connect(m_jacSource, &ClickLabel::clicked, this, &CChainDlg::onJacSourceClicked);
    connect(m_direction, &ClickLabel::clicked, this, &CChainDlg::onDirectionClicked);

    // OFFSET, POSPOS and REVPOS: shown only next to a picker step; their row
    // keeps its place while they are hidden.
    const std::array<std::pair<FieldId, int>, 3> angles = {
        {{FieldId::Offset, 1001}, {FieldId::PosPos, 1296}, {FieldId::RevPos, 1299}}};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        auto [id, labelId] = angles[i];
        QLabel* label = makeLabel(fieldRule(id).label, box);
        label->setObjectName(controlName(labelId));
        QLineEdit* edit = makeField(id);
        const int column = static_cast<int>(i) * 2;
        grid->addWidget(label, 2, column);
        grid->addWidget(edit, 2, column + 1);
        m_offsetWidgets[i * 2] = label;
        m_offsetWidgets[i * 2 + 1] = edit;
        keepPlaceWhenHidden(label);
        keepPlaceWhenHidden(edit);
    }
    return box;
}

QWidget* CChainDlg::buildMiddleColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QGridLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The yarn-finger and main-feeder lists side by side, the valve name to
    // their right with the valve grid below it.
    auto* lists = new QHBoxLayout;
    m_yarnList = new CColorListCtrl(column);
    m_yarnList->setObjectName(QStringLiteral("c1224"));
    m_feederList = new CColorListCtrl(column);
    m_feederList->setObjectName(QStringLiteral("c1225"));
    fillSettingLists();
    lists->addWidget(m_yarnList, 0, Qt::AlignTop);
    lists->addWidget(m_feederList, 0, Qt::AlignTop);
    layout->addLayout(lists, 0, 0);

    auto* valveSide = new QVBoxLayout;
    m_valveName = new QLabel(column);
    m_valveName->setObjectName(QStringLiteral("c1237"));
    m_valveName->setAlignment(Qt::AlignCenter);
    m_valveName->setMinimumHeight(m_valveName->fontMetrics().height() + 8);
    // A long valve name is cut rather than widening the column.
    m_valveName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_valveName->setAutoFillBackground(true);
    valveSide->addWidget(m_valveName);
    m_valveGrid = createValveGridPanel();
    valveSide->addWidget(m_valveGrid, 0, Qt::AlignHCenter);
    valveSide->addStretch();
    layout->addLayout(valveSide, 0, 1);

    // The painted panels below: the machine schematic under the lists, the
    // action group grid beside it, the track numbers with their preview and
    // the track usage grid at the bottom.
    m_schematic = createSchematicPanel();
    layout->addWidget(m_schematic, 1, 0, Qt::AlignCenter);
    m_actionGroupGrid = createActionGroupGridPanel();
    layout->addWidget(m_actionGroupGrid, 1, 1, Qt::AlignCenter);

    auto* tracks = new QHBoxLayout;
    tracks->addWidget(buildTrackFields());
    // Each preview line runs level with the middle of its track field.
    m_trackPreview = createTrackPreviewPanel();
    auto* preview = new QVBoxLayout;
    preview->addSpacing(kPreviewRowPitch / 2 + trackPreviewBounds({0, 0}).top);
    preview->addWidget(m_trackPreview);
    preview->addStretch();
    tracks->addLayout(preview);
    m_trackUsage = createTrackUsagePanel();
    tracks->addWidget(m_trackUsage, 0, Qt::AlignBottom);
    tracks->addStretch();
    layout->addLayout(tracks, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    return column;
}

QWidget* CChainDlg::buildTrackFields() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // One field a preview row: the rows of the track preview lie this far apart.
    grid->setVerticalSpacing(0);
    for (int k = 0; k < kTracksPerGroup; ++k) {
        QLabel* label = makeLabel(fieldRule(trackField(k)).label, box);
        if (kTrackLabelIds[static_cast<std::size_t>(k)] != 0)
            label->setObjectName(controlName(kTrackLabelIds[static_cast<std::size_t>(k)]));
        m_trackLabels[static_cast<std::size_t>(k)] = label;
        grid->addWidget(label, k, 0);
        QLineEdit* edit = makeField(trackField(k));
        edit->setFixedHeight(kPreviewRowPitch);
        grid->addWidget(edit, k, 1);
        // The sixth field, hidden on a 5-feeder machine, keeps its row: the
        // other fields stay level with their preview lines.
        keepPlaceWhenHidden(label);
        keepPlaceWhenHidden(edit);
    }
    grid->setRowStretch(kTracksPerGroup, 1);
    return box;
}

QWidget* CChainDlg::buildRightColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* group = new QHBoxLayout;
    group->addWidget(makeLabel(fieldRule(FieldId::ShownGroup).label, column));
    group->addWidget(makeField(FieldId::ShownGroup));
    group->addStretch();
    layout->addLayout(group);

    m_actionList = new CColorListCtrl(column);
    m_actionList->setObjectName(QStringLiteral("c1219"));
    m_actionList->insertColumn(0, qText(text::kAirColumn));
    m_actionList->insertColumn(1, qText(text::kIoColumn));
    m_actionList->insertColumn(2, qText(text::kAngleColumn));
    m_actionList->setMinimumWidth(m_actionList->fontMetrics().averageCharWidth() *
                                  kActionListChars);
    setControlToolTip(m_actionList, 1219);
    layout->addWidget(m_actionList, 1);

    auto* buttons = new QGridLayout;
    QPushButton* up = makeButton(kActionUpId, {});
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    QPushButton* down = makeButton(kActionDownId, {});
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    QPushButton* add = makeButton(kActionAddId, text::kAddButton);
    QPushButton* del = makeButton(kActionDelId, text::kDelButton);
    QPushButton* copy = makeButton(kActionCopyId, text::kCopyButton);
    QPushButton* jac = makeButton(kJacButtonId, text::kJacButton);
    buttons->addWidget(up, 0, 0);
    buttons->addWidget(down, 0, 1);
    buttons->addWidget(add, 1, 0);
    buttons->addWidget(del, 1, 1);
    buttons->addWidget(copy, 2, 0);
    buttons->addWidget(jac, 2, 1);
    layout->addLayout(buttons);

    connect(up, &QPushButton::clicked, this, &CChainDlg::onPreviousAction);
    connect(down, &QPushButton::clicked, this, &CChainDlg::onNextAction);
    connect(add, &QPushButton::clicked, this, &CChainDlg::onAddAction);
    connect(del, &QPushButton::clicked, this, &CChainDlg::onDeleteAction);
    connect(copy, &QPushButton::clicked, this, &CChainDlg::onCopyActionGroup);
    connect(jac, &QPushButton::clicked, this, &CChainDlg::onJacButton);
    connect(m_actionList, &CReportList::rowClicked, this, &CChainDlg::onActionClicked);
    connect(m_actionList, &CReportList::rowDoubleClicked, this, &CChainDlg::onActionDoubleClicked);
    connect(m_actionList, &CReportList::upDownPressed, this, &CChainDlg::onActionKey);
    return column;
}

void CChainDlg::fillSettingLists() {
    m_yarnList->insertColumn(0, qText(text::kYarnColumn));
    m_yarnList->insertColumn(1, qText(text::kNumberColumn));
    m_feederList->insertColumn(0, qText(text::kFeederColumn));
    m_feederList->insertColumn(1, qText(text::kNumberColumn));
    for (int r = 0; r < kYarnCount; ++r) {
        m_yarnList->insertItem(r, qText(yarnRowName(r)));
        m_yarnList->setItemText(r, 1, QStringLiteral("0"));
    }
    for (int r = 0; r < kFeederCount; ++r) {
        m_feederList->insertItem(r, qText(feederRowName(r)));
        m_feederList->setItemText(r, 1, QStringLiteral("0"));
    }
    // Both lists show all their rows without scrolling, each column wide
    // enough for its longest text ("MM-8", "|&|", "999").
    for (CColorListCtrl* list : {m_yarnList, m_feederList}) {
        const QFontMetrics metrics = list->fontMetrics();
        int width = 0;
        for (const QString& sample :
             {QStringLiteral("MM-8"), QStringLiteral("999"), qText(kLinkedText),
              qText(text::kNumberColumn), qText(text::kFeederColumn), qText(text::kYarnColumn)})
            width = std::max(width, metrics.horizontalAdvance(sample));
        width += kSettingColumnPadding;
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        list->setColumnWidth(0, width);
        list->setColumnWidth(1, width);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    setControlToolTip(m_yarnList, 1224);
    setControlToolTip(m_feederList, 1225);
    connect(m_yarnList, &CReportList::rowDoubleClicked, this, &CChainDlg::editYarn);
    connect(m_feederList, &CReportList::rowDoubleClicked, this, &CChainDlg::editFeeder);
}

void CChainDlg::applyColours() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(kDialogGrey));
    setPalette(palette);
    setAutoFillBackground(true);

    QPalette valve = m_valveName->palette();
    valve.setColor(QPalette::Window, toQColor(kGreen));
    valve.setColor(QPalette::WindowText, Qt::black);
    m_valveName->setPalette(valve);
}

void CChainDlg::applyMachineType() {
    for (int k = 0; k < kTracksPerGroup; ++k) {
        m_trackLabels[static_cast<std::size_t>(k)]->setText(qText(m_editor.trackFieldLabel(k)));
        const bool shown = m_editor.trackFieldShown(k);
        m_trackLabels[static_cast<std::size_t>(k)]->setVisible(shown);
        fieldEdit(trackField(k))->setVisible(shown);
    }
}

}  // namespace chain
