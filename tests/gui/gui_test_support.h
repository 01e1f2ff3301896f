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
// the dialog's own event loop. Work run in the background before the dialog
// (decoding a picture) may keep the window's event loop turning for a while
// with no modal widget up: the check is then made again, for a few seconds.
// A modal widget of another type fails the test and is closed so that the
// test cannot hang.
template <typename Widget>
void onNextModal(std::function<void(Widget*)> act, int triesLeft = 300) {
    QTimer::singleShot(triesLeft == 300 ? 0 : 10, [act, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* widget = qobject_cast<Widget*>(modal)) {
            act(widget);
            return;
        }
        const bool waiting = modal == nullptr || modal->inherits("QProgressDialog");
        if (waiting && triesLeft > 0) {
            onNextModal<Widget>(act, triesLeft - 1);
            return;
        }
        ADD_FAILURE() << "expected a modal " << Widget::staticMetaObject.className() << ", found "
                      << (modal ? modal->metaObject()->className() : "none");
        if (modal) modal->close();
    });
}

}  // namespace knitgrid::testing
