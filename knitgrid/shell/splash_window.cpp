#include "knitgrid/shell/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace knitgrid {
namespace {

const char* const kPicture = ":/knitgrid/splash.svg";
bool g_shown = false;

bool isPress(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool CSplashWnd::renderPicture(QPainter& painter) {
    QSvgRenderer renderer{QString::fromLatin1(kPicture)};
    if (!renderer.isValid()) return false;
    renderer.render(&painter, QRectF(0, 0, kWidth, kHeight));
    return true;
}

CSplashWnd* CSplashWnd::ShowSplashScreen(QWidget* owner) {
    if (g_shown || !QSvgRenderer(QString::fromLatin1(kPicture)).isValid()) return nullptr;
    g_shown = true;
    auto* splash = new CSplashWnd(owner);
    splash->show();
    splash->raise();
    return splash;
}

CSplashWnd::CSplashWnd(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::ArrowCursor);
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) move(screen->geometry().center() - rect().center());
    qApp->installEventFilter(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::hideSplash);
    m_timer.start(kShowMilliseconds);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderPicture(painter);
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (isPress(event->type())) {
        hideSplash();
        return true;  // the press that closes the picture does nothing else
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::hideSplash() {
    if (m_closing) return;
    m_closing = true;
    qApp->removeEventFilter(this);
    m_timer.stop();
    QWidget* owner = parentWidget();
    close();
    if (owner != nullptr) owner->update();
    emit closed();
}

}  // namespace knitgrid
