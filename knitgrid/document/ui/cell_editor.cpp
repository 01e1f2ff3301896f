/*
 * Claims the keys that leave a cell before QLineEdit or a shortcut can act on them, and reports
 * them as signals. It neither moves nor closes itself; that is left to the receiver.
 */
#include "knitgrid/document/ui/cell_editor.h"

#include <QKeyEvent>

namespace knitgrid {

CCellEditor::CCellEditor(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
}

bool CCellEditor::event(QEvent* event) {
    // Tab reaches event() before keyPressEvent(), where it would move the
    // focus to the next control; the table wants it as a cell move.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QLineEdit::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    bool control = key->modifiers() & Qt::ControlModifier;
    int rowStep = 0;
    int columnStep = 0;
    switch (key->key()) {
        case Qt::Key_Escape:
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            columnStep = 1;
            break;
        case Qt::Key_Tab:
            columnStep = control ? -1 : 1;
            break;
        // Shift+Tab arrives as this key.
        case Qt::Key_Backtab:
            columnStep = -1;
            break;
        case Qt::Key_Up:
            rowStep = -1;
            break;
        case Qt::Key_Down:
            rowStep = 1;
            break;
        default:
            return QLineEdit::event(event);
    }
    event->accept();
    // Accepting the override keeps the key from triggering a shortcut. Qt then delivers it as a
    // KeyPress, and only that pass emits, so one press gives one request.
    if (event->type() == QEvent::ShortcutOverride) return true;
    if (key->key() == Qt::Key_Escape) {
        emit cancelled();
    } else {
        emit moveRequested(rowStep, columnStep);
    }
    return true;
}

void CCellEditor::focusOutEvent(QFocusEvent* event) {
    // The base class finishes its own handling before any receiver reacts.
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}

}  // namespace knitgrid
