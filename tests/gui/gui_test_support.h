#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace knitgrid::testing {

// The one QApplication of a widget test program, made on first use.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "knitgrid_gui_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

// Acts on the modal widget that the next exec() shows: the action runs from
// the dialog's own event loop. A modal widget of another type fails the test
// and is closed so that the test cannot hang.
template <typename Widget>
void onNextModal(std::function<void(Widget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* widget = qobject_cast<Widget*>(modal)) {
            act(widget);
            return;
        }
        ADD_FAILURE() << "expected a modal " << Widget::staticMetaObject.className() << ", found "
                      << (modal ? modal->metaObject()->className() : "none");
        if (modal) modal->close();
    });
}

}  // namespace knitgrid::testing
