#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/edit/edit_tools.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/ui/view_input.h"

class QPainter;
class QScrollBar;

namespace knitgrid {

class ViewCursors;

// The pattern view: shows the frames the editing engine composes and hands it
// every mouse, wheel and key event in viewport pixels. It owns the engine and
// the editing tools plugged into it; the main window puts it in its centre,
// drives its commands and writes the status panes it reports.
class CKnitgridView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    // Decides a command before the view does: returns true when it took the
    // command (the main window opens its dialogs for the mold, text, control
    // area and colour conversion commands this way).
    using CommandInterceptor = std::function<bool(int id)>;

    CKnitgridView(CKnitgridDoc& doc, view::ColorBarState& colorBar, QWidget* parent = nullptr);
    ~CKnitgridView() override;

    // A view or editing command (tools, zoom, undo, clipboard, flips,
    // multi-copy); returns whether it was one of them.
    bool command(int id);
    bool isChecked(int id) const;
    void setCommandInterceptor(CommandInterceptor interceptor);

    // The knitted look (command kKnittedLook): at cell sizes of 6 and up the
    // picture cells are drawn as stitches; the geometry, and so every tool,
    // stays the plain view's. Below that the plain frame shows.
    void setKnittedLook(bool on);
    bool knittedLook() const { return m_knittedLook; }

    // From the colour bar: a swatch was chosen (its state already holds the
    // new mode and feeder), or a colour of the colour table changed.
    void colorBarSelected();
    void colorTableChanged();
    // The document changed its picture (new file, import, resize): scroll
    // bars and frame follow.
    void refresh();
    // Reports the panes again for the last pointer position, in the current
    // language (after a language switch).
    void refreshStatus();

    // Zoom in or out about the pointer when it is over the view (a key or the
    // wheel), else about the view's centre (buttons and menu items).
    void zoomAboutPointer(bool in);
    // Whether a pan by hand (middle button, or Space with the left button)
    // is running.
    bool panning() const { return m_panning; }

    view::ViewEngine& engine() { return *m_engine; }
    view::EditTools& editTools() { return *m_tools; }
    // Whether the view holds the pointer grab the engine asked for.
    bool capturesPointer() const { return m_captured; }

    // Below this colour depth the view asks the user to raise it.
    static constexpr int kMinColourDepth = 16;

  signals:
    // Status panes 1 .. 4 (picture size, position, name under the pointer,
    // cycle count); a null string leaves that pane as it is.
    void statusChanged(const QStringList& panes);
    // The layers changed: the main window clears its saved flag.
    void documentChanged();
    // The view wrote the colour bar's feeder: the colour bar repaints.
    void colorBarChanged();
    // The cell size changed.
    void zoomChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusOutEvent(QFocusEvent* event) override;
    // While a multi-copy runs: a click anywhere outside the view ends it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    view::ViewEvents makeEvents();
    void onRepaintRequested();
    void syncScrollBars();
    void onScrollAction(QScrollBar* bar, int action, bool horizontal);
    void ensureFrameBuffer();
    std::vector<view::PixelRows> rowsToCompose(const QRegion& dirty) const;
    bool composeIntoTarget(QPainter& painter, const std::vector<view::PixelRows>& rows);
    // Runs a wheel scroll of the engine and repaints what it moved.
    void wheelScroll(const std::function<void()>& scroll);
    view::DrawnArea composeInto(const view::FrameBuffer& frame);
    void setCapture(bool capture);
    void setPointerShape(int cursorId);
    void movePointer(view::Point p);
    void reportStatus(const view::StatusPanes& panes);
    std::optional<view::Point> pointerInView() const;
    void drawTransientLines(QPainter& painter) const;
    void warnAboutColourDepth();
    void startPan(view::Point p);
    void endPan();
    void watchOutsideClicks(bool watch);

    CKnitgridDoc& m_doc;
    std::unique_ptr<view::ViewEngine> m_engine;
    std::unique_ptr<view::EditTools> m_tools;
    std::unique_ptr<ViewCursors> m_cursors;
    CommandInterceptor m_interceptor;

    // The frame where the window cannot take it directly: the engine composes
    // into m_pixels, m_image shows them.
    std::vector<view::Pixel> m_pixels;
    QImage m_image;
    view::FrameBuffer m_frame;

    // While a wheel scroll runs: whether the engine asked for a repaint.
    struct WheelScroll {
        bool repaintAsked = false;
    };
    WheelScroll* m_wheelScroll = nullptr;

    WheelNotches m_wheel;
    WheelNotches m_sidewaysWheel;
    WheelNotches m_zoomWheel;
    bool m_spaceHeld = false;
    bool m_panning = false;
    // The button whose press began the drag or pan under way: other buttons
    // are ignored until it is released.
    Qt::MouseButton m_gestureButton = Qt::NoButton;
    bool m_watchingOutside = false;
    // The release that follows a double click the view took as no press.
    bool m_skipRelease = false;
    bool m_knittedLook = false;
    bool m_captured = false;
    bool m_depthChecked = false;
    bool m_syncingBars = false;
};

}  // namespace knitgrid
