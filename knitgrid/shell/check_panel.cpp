/*
 * Shows the problems of a LiveCheck as a two-level tree and lets the user step through them. The
 * model copies the problems into one flat vector, grouped by kind, and the panel has it rebuilt
 * whenever LiveCheck emits changed. A click on a problem, Next, Previous and chooseFirst all end
 * in choose, which selects the row and emits problemChosen. The chosen problem and the open
 * headings are kept by value, because each rebuild resets the model and with it the tree's
 * indexes.
 */
#include "knitgrid/shell/check_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "knitgrid/document/check_texts.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/shell/live_check.h"

namespace knitgrid {
namespace {

// Children of a heading carry the heading's row + 1 as internal id; headings 0.
constexpr quintptr kHeadingId = 0;
// The float setting: "off" at the minimum, else the longest float in needles.
constexpr int kFloatOff = -1;
constexpr int kLongestFloatMax = 9999;

QString textOf(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

CheckProblemModel::CheckProblemModel(const LiveCheck& check, const CKnitgridDoc& doc,
                                     QObject* parent)
    : QAbstractItemModel(parent), m_check(check), m_doc(doc) {
    reload();
}

// A kind without problems gets no group, so a heading's row is its position in m_groups and can
// shift from one reload to the next; kindAt turns a row back into a kind.
void CheckProblemModel::reload() {
    beginResetModel();
    m_groups.clear();
    m_ordered.clear();
    const DocumentCheck& check = m_check.check();
    for (CheckKind kind : kAllCheckKinds) {
        const int count = check.count(kind);
        if (count == 0) continue;
        std::vector<Problem> listed = check.problems(kind);
        // The size of m_ordered is read before the insert below, so it is where this group's
        // problems will start: if the first group lists 2 problems and the second 3, their first
        // values are 0 and 2.
        m_groups.push_back(
            {kind, count, static_cast<int>(m_ordered.size()), static_cast<int>(listed.size())});
        m_ordered.insert(m_ordered.end(), listed.begin(), listed.end());
    }
    endResetModel();
}

QString CheckProblemModel::headingOf(const Group& group) const {
    const AppState& app = m_doc.app();
    // The name's text id is the first name's id plus the kind's index, so the ids of the kind
    // names must be consecutive and in kindIndex order.
    const std::string kind = app.LoadText(text::kFirstCheckKindName + kindIndex(group.kind));
    return textOf(formatText(app.LoadText(text::kCheckKindHeading),
                             {kind, static_cast<long long>(group.count)}));
}

QModelIndex CheckProblemModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) {
        if (row >= static_cast<int>(m_groups.size())) return {};
        return createIndex(row, 0, kHeadingId);
    }
    // Only headings have children. rowCount includes the line for unlisted problems, so that line
    // gets an index just as a problem does.
    if (parent.internalId() != kHeadingId || row >= rowCount(parent)) return {};
    // The children of heading row 2 get id 3. The + 1 keeps the children of row 0 apart from the
    // headings, whose id is 0.
    return createIndex(row, 0, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex CheckProblemModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kHeadingId) return {};
    // Undoes the + 1 of index: a child with id 3 belongs to heading row 2.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kHeadingId);
}

int CheckProblemModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(m_groups.size());
    if (parent.internalId() != kHeadingId) return 0;
    const Group& group = m_groups[static_cast<std::size_t>(parent.row())];
    // With 12 problems counted and 10 listed, the heading has 11 children, the last being the line
    // for the other 2.
    return group.listed + (group.count > group.listed ? 1 : 0);
}

int CheckProblemModel::columnCount(const QModelIndex&) const {
    return 1;
}

// Headings and the line for unlisted problems give nullopt, so a click on either chooses nothing.
std::optional<Problem> CheckProblemModel::problemAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kHeadingId) return std::nullopt;
    const Group& group = m_groups[static_cast<std::size_t>(index.internalId() - 1)];
    if (index.row() >= group.listed) return std::nullopt;
    return m_ordered[static_cast<std::size_t>(group.first + index.row())];
}

// Searches by equality, so a problem remembered from before a reload is found again as long as an
// equal one is still listed.
QModelIndex CheckProblemModel::indexOf(const Problem& problem) const {
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        if (group.kind != problem.kind) continue;
        auto begin = m_ordered.begin() + group.first;
        auto found = std::find(begin, begin + group.listed, problem);
        if (found == begin + group.listed) return {};
        return createIndex(static_cast<int>(found - begin), 0, static_cast<quintptr>(g + 1));
    }
    return {};
}

QVariant CheckProblemModel::data(const QModelIndex& index, int role) const {
    // The tooltip repeats the line, which a narrow panel cuts off.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    if (index.internalId() == kHeadingId) {
        return headingOf(m_groups[static_cast<std::size_t>(index.row())]);
    }
    const Group& group = m_groups[static_cast<std::size_t>(index.internalId() - 1)];
    const AppState& app = m_doc.app();
    // The row just past the listed problems is the line for the rest, and m_ordered holds no entry
    // for it in this group. This test has to come before the lookup below.
    if (index.row() >= group.listed) {
        return textOf(formatText(app.LoadText(text::kProblemsNotListed),
                                 {static_cast<long long>(group.count - group.listed)}));
    }
    return textOf(problemLine(m_ordered[static_cast<std::size_t>(group.first + index.row())], m_doc,
                              app.languageIndex()));
}

CCheckPanel::CCheckPanel(LiveCheck& check, const CKnitgridDoc& doc, QWidget* parent)
    : QDockWidget(parent),
      m_check(check),
      m_doc(doc),
      m_model(new CheckProblemModel(check, doc, this)),
      m_tree(new QTreeView),
      m_previous(new QPushButton),
      m_next(new QPushButton),
      m_floatLabel(new QLabel),
      m_longestFloat(new QSpinBox) {
    setObjectName(QStringLiteral("checkPanel"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    m_tree->setObjectName(QStringLiteral("problemTree"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_previous->setObjectName(QStringLiteral("previousProblem"));
    m_next->setObjectName(QStringLiteral("nextProblem"));
    m_longestFloat->setObjectName(QStringLiteral("longestFloat"));
    m_longestFloat->setRange(kFloatOff, kLongestFloatMax);
    // Set before valueChanged is connected below, so building the panel does not write to the
    // settings of the check.
    m_longestFloat->setValue(kFloatOff);

    auto* contents = new QWidget;
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_tree);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(m_floatLabel);
    buttons->addWidget(m_longestFloat);
    layout->addLayout(buttons);
    // The layouts have handed the parentless widgets made above to contents, and the dock now
    // takes contents, so they are all destroyed with the panel.
    setWidget(contents);

    connect(&check, &LiveCheck::changed, this, &CCheckPanel::reload);
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (std::optional<Problem> p = m_model->problemAt(index)) choose(*p);
    });
    connect(m_next, &QPushButton::clicked, this, &CCheckPanel::next);
    connect(m_previous, &QPushButton::clicked, this, &CCheckPanel::previous);
    connect(m_longestFloat, &QSpinBox::valueChanged, this, &CCheckPanel::applyFloatSetting);
    // Open headings are remembered by kind, not by row, because rows shift when a kind gains its
    // first problem or loses its last.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!index.parent().isValid()) m_expanded.insert(kindIndex(m_model->kindAt(index.row())));
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!index.parent().isValid()) m_expanded.erase(kindIndex(m_model->kindAt(index.row())));
    });
    applyLanguage();
}

void CCheckPanel::applyLanguage() {
    const AppState& app = m_doc.app();
    setWindowTitle(loadText(app, text::kCheckMenu));
    m_previous->setText(loadText(app, text::kPreviousButton));
    m_next->setText(loadText(app, text::kNextButton));
    m_floatLabel->setText(loadText(app, text::kLongestFloatLabel));
    // The spin box shows this text in place of the number at its minimum, kFloatOff.
    m_longestFloat->setSpecialValueText(loadText(app, text::kFloatCheckOff));
    m_tree->setToolTip(m_model->ordered().empty() ? loadText(app, text::kNoProblems) : QString());
    // The model builds its texts when the view asks for them, so the reset makes the view ask
    // again and get the new language.
    reload();
}

// The kinds keep their headings open or closed as the designer left them, so
// that a long list of one kind does not hide the others.
void CCheckPanel::reload() {
    // A copy, because expanding a heading below runs the expanded handler, which writes to
    // m_expanded.
    const std::set<int> expanded = m_expanded;
    m_model->reload();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (expanded.count(kindIndex(m_model->kindAt(row))) != 0)
            m_tree->expand(m_model->index(row, 0));
    }
    const AppState& app = m_doc.app();
    m_tree->setToolTip(m_model->ordered().empty() ? loadText(app, text::kNoProblems) : QString());
    if (!m_current) return;
    const QModelIndex index = m_model->indexOf(*m_current);
    // A problem mended (or moved by a row inserted above it) is no longer
    // the chosen one: its outline goes.
    if (!index.isValid()) {
        m_current.reset();
        return;
    }
    // Only choose emits problemChosen, so a check that runs again restores the highlight without
    // announcing the problem a second time.
    m_tree->setCurrentIndex(index);
}

void CCheckPanel::clearCurrent() {
    m_current.reset();
    m_tree->setCurrentIndex({});
}

// A problem the model does not list still becomes the current one and is announced; only the
// selection in the tree is skipped.
void CCheckPanel::choose(const Problem& problem) {
    m_current = problem;
    const QModelIndex index = m_model->indexOf(problem);
    if (index.isValid()) {
        m_tree->expand(index.parent());
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
    }
    emit problemChosen(problem);
}

// False means that no problem of the kind is listed; the current problem then stays as it was.
bool CCheckPanel::chooseFirst(CheckKind kind) {
    for (const Problem& p : m_model->ordered()) {
        if (p.kind != kind) continue;
        choose(p);
        return true;
    }
    return false;
}

void CCheckPanel::next() {
    step(+1);
}

void CCheckPanel::previous() {
    step(-1);
}

// Steps through the listed problems in their order, round from the last to
// the first; without a current problem Next takes the first, Previous the last.
void CCheckPanel::step(int direction) {
    const std::vector<Problem>& all = m_model->ordered();
    if (all.empty()) return;
    const auto count = static_cast<long>(all.size());
    // This start also serves when the current problem is not among the listed ones.
    long at = direction > 0 ? 0 : count - 1;
    if (m_current) {
        auto found = std::find(all.begin(), all.end(), *m_current);
        // With 5 problems, Next from place 4 gives (4 + 1 + 5) % 5 = 0 and Previous from place 0
        // gives (0 - 1 + 5) % 5 = 4. Adding count keeps the sum from going negative, which % would
        // pass on.
        if (found != all.end()) at = ((found - all.begin()) + direction + count) % count;
    }
    choose(all[static_cast<std::size_t>(at)]);
}

void CCheckPanel::applyFloatSetting() {
    // Starts from the present settings so that the other checks keep theirs. Only -1 turns the
    // float check off; 0 is passed on as a limit like any other number.
    CheckSettings settings = m_check.settings();
    const int value = m_longestFloat->value();
    settings.longestFloat = value == kFloatOff ? std::nullopt : std::optional<int>(value);
    m_check.setSettings(settings);
}

}  // namespace knitgrid
