#pragma once

#include <QAbstractItemModel>
#include <QDockWidget>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "knitgrid/document/check_problems.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace knitgrid {

class AppState;
class CKnitgridDoc;
class LiveCheck;

// The problems grouped by kind: a heading per kind with its count, the
// problems under it in the session's language, and a last line counting
// those a noisy row did not list.
class CheckProblemModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    CheckProblemModel(const LiveCheck& check, const CKnitgridDoc& doc, QObject* parent = nullptr);

    // Takes the problems from the check again.
    void reload();
    // The problems in the order next and previous step through them.
    const std::vector<Problem>& ordered() const { return m_ordered; }
    QModelIndex indexOf(const Problem& problem) const;
    // The kind of a heading row.
    CheckKind kindAt(int headingRow) const {
        return m_groups[static_cast<std::size_t>(headingRow)].kind;
    }
    std::optional<Problem> problemAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    struct Group {
        CheckKind kind;
        int count;
        int first;   // index of its first problem in m_ordered
        int listed;  // problems listed
    };
    QString headingOf(const Group& group) const;

    const LiveCheck& m_check;
    const CKnitgridDoc& m_doc;
    std::vector<Group> m_groups;
    std::vector<Problem> m_ordered;
};

// The Check panel: the problems of the document, live; a click or Next and
// Previous choose one, which the window then shows. The longest float sets
// the float check (off by default).
class CCheckPanel : public QDockWidget {
    Q_OBJECT
  public:
    CCheckPanel(LiveCheck& check, const CKnitgridDoc& doc, QWidget* parent = nullptr);

    void applyLanguage();
    CheckProblemModel& model() { return *m_model; }
    QTreeView* tree() const { return m_tree; }
    std::optional<Problem> current() const { return m_current; }
    // No problem is the chosen one any more (the panel was closed).
    void clearCurrent();
    // Chooses a problem (the first of a kind, the next, the previous).
    void choose(const Problem& problem);
    bool chooseFirst(CheckKind kind);
    void next();
    void previous();

  signals:
    void problemChosen(const Problem& problem);

  private:
    void reload();
    void step(int direction);
    void applyFloatSetting();

    LiveCheck& m_check;
    const CKnitgridDoc& m_doc;
    CheckProblemModel* m_model;
    QTreeView* m_tree;
    QPushButton* m_previous;
    QPushButton* m_next;
    QLabel* m_floatLabel;
    QSpinBox* m_longestFloat;
    std::optional<Problem> m_current;
    std::set<int> m_expanded;  // kinds whose headings are open
};

}  // namespace knitgrid
