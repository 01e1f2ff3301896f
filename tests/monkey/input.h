#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace monkey {

class Rng;

// A random point inside a widget, now and then just outside it.
QPoint randomPoint(Rng& rng, const QWidget* widget);
Qt::KeyboardModifiers randomModifiers(Rng& rng);

// A key press and release on `target`: letters, digits, arrows, the keypad,
// Enter, Escape, Tab, Delete, function keys and shortcut chords. Returns a
// description.
QString pressRandomKey(Rng& rng, QWidget* target);
// Types `text` into `target` key by key; characters without a key of their
// own come as text events, as an input method sends them.
void typeText(QWidget* target, const QString& text);
// A click (or double click) at a random point of `target`.
QString clickSomewhere(Rng& rng, QWidget* target, bool twice);
// Wheel notches with random modifiers.
QString turnWheel(Rng& rng, QWidget* target);

// A mouse button held across actions: a press in one action, moves in the
// next ones, the release later, as a drag is.
class MouseHand {
  public:
    // One step of a gesture on `target`: press, move or release.
    QString step(Rng& rng, QWidget* target);
    // Lets go of a held button wherever it is.
    QString release(Rng& rng);
    bool holding() const { return m_widget != nullptr; }

  private:
    QPointer<QWidget> m_widget;
    Qt::MouseButton m_button = Qt::NoButton;
    Qt::KeyboardModifiers m_modifiers;
    QPoint m_at;
};

}  // namespace monkey
