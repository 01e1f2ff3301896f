#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace knitgrid::testing {

// Answers the modal windows a command opens, however many and however nested,
// while it lives: message boxes are recorded and closed with OK; every other
// modal window goes to the next step given, in order. A modal window without a
// step fails the test and is closed, so that a test cannot hang.
class ModalScript {
  public:
    using Step = std::function<void(QWidget*)>;

    ModalScript() {
        m_timer.setInterval(kPollMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    ModalScript& then(Step step) {
        m_steps.push_back(std::move(step));
        return *this;
    }
    // A step for a modal window of a known class.
    template <typename Widget>
    ModalScript& then(std::function<void(Widget*)> act) {
        return then([act](QWidget* modal) {
            auto* widget = qobject_cast<Widget*>(modal);
            if (widget == nullptr) {
                ADD_FAILURE() << "expected a modal " << Widget::staticMetaObject.className()
                              << ", found " << modal->metaObject()->className();
                modal->close();
                return;
            }
            act(widget);
        });
    }

    const QStringList& messages() const { return m_messages; }
    bool done() const { return m_steps.empty(); }

  private:
    static constexpr int kPollMs = 5;

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_last) return;
        m_last = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_messages << box->text();
            box->accept();
            return;
        }
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
            modal->close();
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(modal);
    }

    QTimer m_timer;
    QPointer<QWidget> m_last;
    std::deque<Step> m_steps;
    QStringList m_messages;
};

}  // namespace knitgrid::testing
