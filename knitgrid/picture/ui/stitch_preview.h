#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "knitgrid/document/bitmap8.h"
#include "knitgrid/picture/picture_scale.h"

class QTimer;

namespace knitgrid {

// The reduced picture at stitch scale: each cell a block `zoom` pixels wide
// and as tall as the stitch shape makes it, scaled with hard edges so that
// single stitches and dithering show; plain colours, or the knitted look.
// The knitted look of a large preview takes a while to draw: it is drawn on
// a worker thread, the plain colours showing until it comes. One worker at a
// time: a picture set while it draws waits for it, and only the look of the
// latest picture is shown.
class CStitchPreview : public QWidget {
    Q_OBJECT
  public:
    explicit CStitchPreview(QWidget* parent = nullptr);

    void setPicture(const Bitmap8& reduced, picture::StitchRatio ratio);
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    void setKnitted(bool knitted);
    bool knitted() const { return m_knitted; }
    // The size of one drawn cell.
    QSize cellSize() const;
    // What is drawn, for tests and screenshots.
    const QImage& shownImage() const { return m_image; }
    // The knitted look is still being drawn.
    bool knittedPending() const { return m_knittedJob != nullptr || m_knittedWanted; }

    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 16;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct KnittedJob;
    void rebuild();
    void startKnitted();
    void collectKnitted();

    Bitmap8 m_reduced;
    picture::StitchRatio m_ratio;
    int m_zoom = 4;
    bool m_knitted = false;
    QImage m_image;  // one pixel a cell, or the knitted look at its own cell size
    std::shared_ptr<KnittedJob> m_knittedJob;  // the worker's, while it draws
    bool m_knittedWanted = false;              // to start when the worker is done
    std::uint64_t m_pictureSerial = 0;         // which picture m_image shows
    QTimer* m_knittedPoll = nullptr;
};

}  // namespace knitgrid
