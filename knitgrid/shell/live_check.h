#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <span>

#include "knitgrid/document/document_check.h"

namespace knitgrid {

// The document's problems as the window keeps them. After an edit only the
// rows whose cells changed are checked again: they are found by the rows'
// fingerprints, a pass that reads the picture once; an undo history that
// records the rows of each step can name them directly (rowsChanged). The
// check runs after the event that changed the document has been handled,
// once for several changes in a row, and every kDrawingRefresh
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
    // The rows an edit changed, named by whoever knows them.
    void rowsChanged(std::span<const int> rows);

  signals:
    // The problems may have changed.
    void changed();

  private:
    void onTimer();

    const CKnitgridDoc& m_doc;
    DocumentCheck m_check;
    RowFingerprints m_prints;
    QTimer m_timer;
    std::function<bool()> m_drawing;
};

}  // namespace knitgrid
