#pragma once

#include <QImage>
#include <QWidget>

namespace knitgrid {

namespace view {
class ViewEngine;
}

// Stands in the centre of the main window until the pattern view widget takes
// its place: shows the engine's frame at the widget's size and takes no input.
class FramePreview : public QWidget {
    Q_OBJECT
  public:
    FramePreview(view::ViewEngine& engine, QWidget* parent = nullptr);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    view::ViewEngine& m_engine;
    QImage m_frame;
};

}  // namespace knitgrid
