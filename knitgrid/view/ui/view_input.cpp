/*
 * Translates Qt input into the engine's terms: keys, scroll bar actions and wheel deltas. The two
 * mappings keep no state, while the wheel sum carries its remainder from one event to the next.
 */
#include "knitgrid/view/ui/view_input.h"

#include <QAbstractSlider>

namespace knitgrid {

view::Key viewKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    using view::Key;
    // Relies on the Numpad values following each other as Qt's digits do: Key_3 becomes Numpad1 +
    // 2. The keypad's 0 falls through to Other.
    if (modifiers.testFlag(Qt::KeypadModifier) && qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9) {
        return static_cast<Key>(static_cast<int>(Key::Numpad1) + (qtKey - Qt::Key_1));
    }
    switch (qtKey) {
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Shift:
            return Key::Shift;
        default:
            return Key::Other;
    }
}

std::optional<view::ScrollRequest> scrollRequestOf(int sliderAction) {
    using view::ScrollRequest;
    switch (sliderAction) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollRequest::LineBack;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollRequest::LineForward;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollRequest::PageBack;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollRequest::PageForward;
        // Jumps to either end are treated like a dragged handle.
        case QAbstractSlider::SliderMove:
        case QAbstractSlider::SliderToMinimum:
        case QAbstractSlider::SliderToMaximum:
            return ScrollRequest::Thumb;
        default:
            return std::nullopt;
    }
}

int WheelNotches::add(int delta) {
    m_rest += delta;
    // Division truncates toward zero, so both directions work alike: 80 returns 0, another 80
    // returns 120 and leaves 40.
    int notches = m_rest / view::kWheelDeltaPerNotch;
    m_rest -= notches * view::kWheelDeltaPerNotch;
    return notches * view::kWheelDeltaPerNotch;
}

}  // namespace knitgrid
