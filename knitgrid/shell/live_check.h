#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "knitgrid/document/document_check.h"
#include "knitgrid/document/edit_history.h"

namespace knitgrid {

// The document's problems as the window keeps them. After an edit only the
// rows it changed are checked again: the undo history names them, the rows
// of each step recorded, undone or redone (cellsChanged) and the rows the
// stroke under way has captured. A document command, a replaced grid or a
// change made round the history (wholeDocumentChanged) checks everything.
// The check runs after the event that changed the document has been
// handled, once for several changes in a row, and every kDrawingRefresh
// milliseconds while the pointer still draws.
class LiveCheck : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDrawingRefresh = 120;

    explicit LiveCheck(const CKnitgridDoc& doc, QObject* parent = nullptr);

    const DocumentCheck& check() const { return m_check; }
    const CheckSettings& settings() const { return m_check.settings(); }
    // New settings: everything is checked again at once.
    void setSettings(const CheckSettings& settings);

    // Checks now what changed since the last check.
    void refresh();
    // Checks soon; while the drawing probe says a stroke is still going on,
    // the check repeats until it has ended.
    void scheduleRefresh();
    void setDrawingProbe(std::function<bool()> drawing) { m_drawing = std::move(drawing); }
    // From the undo history: a step's rows changed (null: anything may have).
    void cellsChanged(const EditStep* step);
    // Anything may have changed: the next check covers the whole document.
    void wholeDocumentChanged();

  signals:
    // The problems changed (after a check of the whole document: may have).
    void changed();

  private:
    void onTimer();

    const CKnitgridDoc& m_doc;
    DocumentCheck m_check;
    // What changed since the last check: these rows, or everything.
    std::vector<int> m_rows;
    bool m_everything = true;
    // The rows the stroke under way has written so far.
    std::vector<int> m_drawnRows;
    QTimer m_timer;
    std::function<bool()> m_drawing;
};

}  // namespace knitgrid
