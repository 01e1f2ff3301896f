#include "knitgrid/shell/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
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
    // A key first asks whether a shortcut may take it: the answer "the focus
    // widget takes it" keeps any shortcut (Alt+F, a tool key) from firing;
    // the key press that follows closes the picture and goes no further.
    // The keys held with it (Alt, then F) are swallowed until all are up.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                m_heldKeys.insert(key->key());
            } else {
                m_heldKeys.remove(key->key());
            }
        }
        if (event->type() == QEvent::KeyPress) hideSplash();
        if (m_closing && m_heldKeys.isEmpty()) stopSwallowing();
        return true;
    }
    if (m_closing) return QWidget::eventFilter(watched, event);
    if (isPress(event->type())) {
        hideSplash();
        return true;  // the press that closes the picture does nothing else
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::hideSplash() {
    if (m_closing) return;
    m_closing = true;
    m_timer.stop();
    hide();
    if (QWidget* owner = parentWidget()) owner->update();
    emit closed();
    // Keys still held are swallowed until they are up, or a moment at most.
    if (m_heldKeys.isEmpty()) {
        stopSwallowing();
    } else {
        QTimer::singleShot(kSwallowMilliseconds, this, &CSplashWnd::stopSwallowing);
    }
}

void CSplashWnd::stopSwallowing() {
    qApp->removeEventFilter(this);
    close();
}

}  // namespace knitgrid
