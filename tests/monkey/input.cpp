/*
 * Makes random keys, clicks, wheel turns and drags and delivers them straight to a widget, so its
 * handlers have run by the time a call returns. The functions draw their choices from the Rng they
 * are given, and most return a description of what was sent. Handlers may delete the widget they
 * act on, which is why QPointer is used where a widget is needed again after an event. MouseHand
 * alone keeps state between calls: the pressed widget, button, modifiers and last position.
 */
#include "input.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <iterator>

#include "rng.h"

namespace monkey {
namespace {

struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Keys with the weight of how often a user presses them.
const KeyChoice kKeys[] = {
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_Return, {}},
    {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Escape, {}},
    {Qt::Key_Tab, {}},
    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Delete, {}},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Space, {}},
    {Qt::Key_Home, {}},
    {Qt::Key_End, {}},
    {Qt::Key_PageUp, {}},
    {Qt::Key_PageDown, {}},
    {Qt::Key_Insert, {}},
    {Qt::Key_F1, {}},
    {Qt::Key_F2, {}},
    {Qt::Key_F5, {}},
    {Qt::Key_F10, {}},
    {Qt::Key_Plus, Qt::KeypadModifier},
    {Qt::Key_Minus, Qt::KeypadModifier},
    {Qt::Key_Asterisk, Qt::KeypadModifier},
    {Qt::Key_Slash, Qt::KeypadModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_S, Qt::ControlModifier},
    {Qt::Key_N, Qt::ControlModifier},
    {Qt::Key_O, Qt::ControlModifier},
    {Qt::Key_P, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
};

Qt::Key letterOrDigit(Rng& rng) {
    // Qt numbers the letter keys in sequence, as it does the digits, so Key_A + 25 is Key_Z.
    if (rng.chance(60)) return static_cast<Qt::Key>(Qt::Key_A + rng.between(0, 25));
    return static_cast<Qt::Key>(Qt::Key_0 + rng.between(0, 9));
}

QString name(const QPoint& p) {
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

QString widgetName(const QWidget* w) {
    if (w == nullptr) return QStringLiteral("gone");
    // The meta object gives the class of the actual object, not QWidget, provided the class
    // declares Q_OBJECT.
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) text += "#" + w->objectName();
    return text;
}

void sendMove(QWidget* target, const QPoint& at, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers) {
    // A move has no button of its own, hence NoButton; the held ones go into the buttons argument.
    // Without them the widget would see a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::NoButton,
                     buttons, modifiers);
    QApplication::sendEvent(target, &move);
}

}  // namespace

QPoint randomPoint(Rng& rng, const QWidget* widget) {
    // A widget with no width would otherwise give the range 0 to -1. At least 1 leaves the single
    // point 0.
    const int w = std::max(1, widget->width());
    const int h = std::max(1, widget->height());
    // The wider range includes the inside as well: for a width of 100 it runs from -20 to 120,
    // against 0 to 99 in the usual case.
    if (rng.chance(5)) return {rng.between(-20, w + 20), rng.between(-20, h + 20)};
    return {rng.between(0, w - 1), rng.between(0, h - 1)};
}

Qt::KeyboardModifiers randomModifiers(Rng& rng) {
    Qt::KeyboardModifiers modifiers;
    if (rng.chance(15)) modifiers |= Qt::ShiftModifier;
    if (rng.chance(15)) modifiers |= Qt::ControlModifier;
    if (rng.chance(5)) modifiers |= Qt::AltModifier;
    return modifiers;
}

QString pressRandomKey(Rng& rng, QWidget* target) {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    if (rng.chance(35)) {
        key = letterOrDigit(rng);
        modifiers = randomModifiers(rng);
    } else if (rng.chance(15)) {
        // Drawn when the first chance has failed, so it applies to the remaining presses only. The
        // keypad modifier is what tells these digits from the ones in the main row.
        key = static_cast<Qt::Key>(Qt::Key_0 + rng.between(0, 9));
        modifiers = Qt::KeypadModifier;
    } else {
        const KeyChoice& choice = kKeys[rng.index(std::size(kKeys))];
        key = choice.key;
        modifiers = choice.modifiers;
        // Adds to the chord's own modifiers and never removes one: Ctrl+Z may become Ctrl+Shift+Z.
        if (rng.chance(10)) modifiers |= randomModifiers(rng);
    }
    QTest::keyClick(target, key, modifiers);
    return QStringLiteral("key %1 mods %2 on %3")
        .arg(QKeySequence(key).toString())
        .arg(modifiers.toInt(), 0, 16)
        .arg(widgetName(target));
}

void typeText(QWidget* target, const QString& text) {
    QPointer<QWidget> guard(target);
    for (QChar c : text) {
        // A key can close the window and delete the target. The guard then turns null and the rest
        // of the text is dropped.
        if (guard == nullptr) return;
        // Printable ASCII, space to tilde, goes as ordinary key clicks. A character such as é,
        // 0xE9, takes the other branch, where the event carries it as text.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(target, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), {});
        }
    }
}

QString clickSomewhere(Rng& rng, QWidget* target, bool twice) {
    const QPoint at = randomPoint(rng, target);
    const Qt::MouseButton button = rng.chance(80) ? Qt::LeftButton : Qt::RightButton;
    const Qt::KeyboardModifiers modifiers = randomModifiers(rng);
    // Written before the click, as the target's name may be out of reach afterwards.
    const QString what = QStringLiteral("%1click %2 at %3 on %4")
                             .arg(twice ? "double " : "")
                             .arg(button == Qt::LeftButton ? "left" : "right")
                             .arg(name(at), widgetName(target));
    QPointer<QWidget> guard(target);
    if (twice) {
        QTest::mouseDClick(target, button, modifiers, at);
    } else {
        QTest::mouseClick(target, button, modifiers, at);
    }
    return what;
}

QString turnWheel(Rng& rng, QWidget* target) {
    const QPoint at = randomPoint(rng, target);
    // The wider range includes 0, so now and then a wheel event without any movement is sent.
    const int notches = rng.chance(70) ? (rng.chance(50) ? 1 : -1) : rng.between(-5, 5);
    const Qt::KeyboardModifiers modifiers = randomModifiers(rng);
    const bool sideways = rng.chance(10);
    // Qt counts 120 to a notch of a common wheel, so -3 notches become -360. A sideways turn puts
    // the amount in x and leaves y at 0.
    const QPoint delta = sideways ? QPoint(notches * 120, 0) : QPoint(0, notches * 120);
    QWheelEvent wheel(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), delta, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return QStringLiteral("wheel %1 mods %2 at %3 on %4")
        .arg(notches)
        .arg(modifiers.toInt(), 0, 16)
        .arg(name(at), widgetName(target));
}

// Runs one gesture over several calls: with nothing held it presses on the target, later calls
// move or release. While a widget is held the target is ignored, so it may be null. If the held
// widget is deleted, the pointer turns null and the next call can press afresh.
QString MouseHand::step(Rng& rng, QWidget* target) {
    if (m_widget == nullptr) {
        if (target == nullptr) return QStringLiteral("nothing to press");
        // Stored before the press is sent, so if the press deletes the widget the hand no longer
        // counts as holding.
        m_widget = target;
        m_button = rng.chance(80) ? Qt::LeftButton : Qt::RightButton;
        m_modifiers = randomModifiers(rng);
        m_at = randomPoint(rng, target);
        const QString what = QStringLiteral("press %1 mods %2 at %3 on %4")
                                 .arg(m_button == Qt::LeftButton ? "left" : "right")
                                 .arg(m_modifiers.toInt(), 0, 16)
                                 .arg(name(m_at), widgetName(target));
        QTest::mousePress(target, m_button, m_modifiers, m_at);
        return what;
    }
    if (rng.chance(25)) return release(rng);
    // Moves: a few steps toward a random point, as the pointer travels.
    const QPoint goal = rng.chance(70) ? m_at + QPoint(rng.between(-60, 60), rng.between(-60, 60))
                                       : randomPoint(rng, m_widget);
    const int steps = rng.between(1, 6);
    const QPoint from = m_at;
    // Tests the widget again before each move, because a handler may have deleted it during the
    // last one.
    for (int i = 1; i <= steps && m_widget; ++i) {
        // Counted from the start of the drag, so rounding does not add up and the last step lands
        // on the goal. A distance of (60,-30) in 3 steps gives (20,-10), (40,-20) and (60,-30).
        // m_at follows, so the next move or release starts from there.
        m_at = from + (goal - from) * i / steps;
        sendMove(m_widget, m_at, m_button, m_modifiers);
    }
    return QStringLiteral("drag to %1 in %2 steps").arg(name(goal)).arg(steps);
}

QString MouseHand::release(Rng& rng) {
    QWidget* widget = m_widget;
    // Cleared before the release is sent, so the hand is already free while the widget's handlers
    // run.
    m_widget = nullptr;
    if (widget == nullptr) return QStringLiteral("release (widget gone)");
    // At times the button comes up at a point no move has led to; otherwise it comes up where the
    // last move ended.
    if (rng.chance(20)) m_at = randomPoint(rng, widget);
    QTest::mouseRelease(widget, m_button, m_modifiers, m_at);
    return QStringLiteral("release at %1").arg(name(m_at));
}

}  // namespace monkey
