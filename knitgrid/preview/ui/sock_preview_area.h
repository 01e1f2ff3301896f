#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/knitting_order.h"
#include "knitgrid/preview/row_changes.h"
#include "knitgrid/preview/sock_render.h"
#include "knitgrid/preview/stitch_tiles.h"

namespace knitgrid {

// The knitted sock, drawn by the preview core into a frame the size of the
// widget: unrolled course by course (with the course numbers and the record
// bands in a margin at the left) or on its tube. Dragging sideways turns the
// tube (scrolls the unrolled fabric), dragging up and down scrolls along the
// sock, as do the wheel and the arrow keys. It follows the document when
// told to look (sync): only the courses of changed rows are drawn again.
class CSockPreviewArea : public QWidget {
    Q_OBJECT
  public:
    enum class Mode { Unrolled, Tube };

    explicit CSockPreviewArea(CKnitgridDoc& doc, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // A stitch's width in pixels; the tube takes less where it would not fit.
    int stitchWidth() const { return m_stitchWidth; }
    void setStitchWidth(int pixels);
    // A stitch's height for a width of 1 (both modes).
    double stitchRatio() const { return m_ratio; }
    void setStitchRatio(double ratio);
    // The angle of the needle facing the viewer, radians in [0, 2π).
    double turn() const { return m_turn; }
    void setTurn(double radians);
    int scrollY() const { return m_scrollY; }
    void setScrollY(int pixels);

    // Looks at the document: a changed row draws its courses again, a
    // changed size, colour table or cycle table draws everything.
    void sync();
    // The stitch of the frame being shown.
    preview::StitchSize shownStitch() const;
    const KnittingOrder& order() const { return m_order; }
    // Frame rows drawn since the last call (for tests of partial drawing).
    int takeDrawnLineCount();

    // What it shows as a PNG: the whole unrolled fabric, or the tube view.
    // An empty text on success, else the message to show.
    QString savePng(const std::filesystem::path& path);
    // Called before Save PNG asks for a file: the window puts a floating
    // selection down, whose cells are lifted out of the layer meanwhile.
    void setBeforeExport(std::function<void()> settle) { m_beforeExport = std::move(settle); }

  signals:
    void viewChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QRect fabricRect() const;
    void ensureFrame();
    void draw(const preview::RowFilter& redraw);
    void drawMargin(QPainter& painter) const;
    void drawEmptyNote(QPainter& painter) const;
    void clampScroll();
    void moveBy(int dx, int dy);
    void viewMoved();
    std::int64_t fabricHeight() const;
    std::int64_t fabricWidth() const;
    void saveAs();

    CKnitgridDoc& m_doc;
    KnittingOrder m_order;
    preview::RowChangeTracker m_tracker;
    std::unique_ptr<preview::StitchTiles> m_tiles;
    std::vector<preview::Pixel> m_pixels;
    QImage m_image;
    bool m_frameCurrent = false;
    int m_drawnLines = 0;

    Mode m_mode = Mode::Tube;
    int m_stitchWidth = 10;
    double m_ratio = preview::kDefaultStitchRatio;
    double m_turn = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    bool m_dragging = false;
    QPoint m_dragFrom;
    std::function<void()> m_beforeExport;
};

}  // namespace knitgrid
