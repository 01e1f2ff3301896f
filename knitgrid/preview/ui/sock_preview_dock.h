#pragma once

#include <QDockWidget>

#include "knitgrid/document/knitgrid_doc.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QToolButton;

namespace knitgrid {

class CSockPreviewArea;

// The Sock Preview window: a dock beside the pattern (or floating) with the
// preview area, its mode (unrolled or tube), the stitch width, the
// stitch shape (width : height) and the legend stating the knitting order.
// It follows the pattern view: whenever the view paints, it looks at the
// document once the event loop is free, while it is shown.
class CSockPreviewDock : public QDockWidget {
    Q_OBJECT
  public:
    explicit CSockPreviewDock(CKnitgridDoc& doc, QWidget* parent = nullptr);

    CSockPreviewArea* area() const { return m_area; }
    // Chooses the unrolled fabric or the tube, as the mode buttons do.
    void setUnrolled(bool unrolled);
    // Texts in the current language.
    void applyLanguage();
    // Looks at the document after every paint of this widget (the pattern view's).
    void followView(QWidget* viewport);
    // Asks for one look at the document once the event loop is free.
    void scheduleSync();

  signals:
    // Closed by the user (its close button), not by its window closing.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void modeChosen();

    CKnitgridDoc& m_doc;
    CSockPreviewArea* m_area = nullptr;
    QToolButton* m_unrolled = nullptr;
    QToolButton* m_tube = nullptr;
    QLabel* m_widthLabel = nullptr;
    QComboBox* m_width = nullptr;
    QLabel* m_shapeLabel = nullptr;
    QDoubleSpinBox* m_shape = nullptr;
    QLabel* m_legend = nullptr;
    QObject* m_followed = nullptr;
    bool m_syncPending = false;
    qint64 m_lastSyncMilliseconds = 0;
};

}  // namespace knitgrid
