#pragma once

#include <QSet>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace knitgrid {

// The start-up picture: a borderless window of the picture's size, centred on
// the screen. It closes after kShowMilliseconds or at the first key press or
// mouse button press anywhere in the program, and that press goes no further.
class CSplashWnd : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 455;
    static constexpr int kHeight = 313;
    static constexpr int kShowMilliseconds = 2000;

    // Shows the picture once per run, over `owner`; nothing when it cannot be
    // loaded or has been shown already.
    static CSplashWnd* ShowSplashScreen(QWidget* owner);

    // Draws the picture into `painter`'s device at its origin.
    static bool renderPicture(QPainter& painter);

  signals:
    void closed();

  protected:
    explicit CSplashWnd(QWidget* owner);
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void hideSplash();
    void stopSwallowing();

    // Keys held when the picture closed by a key stop being swallowed at
    // the latest after this.
    static constexpr int kSwallowMilliseconds = 1500;
    QTimer m_timer;
    bool m_closing = false;
    QSet<int> m_heldKeys;
};

}  // namespace knitgrid
