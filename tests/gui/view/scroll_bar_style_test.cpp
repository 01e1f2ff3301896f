#include "knitgrid/view/ui/scroll_bar_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <memory>

#include "../gui_test_support.h"

namespace knitgrid {
namespace {

struct BarCase {
    const char* what;
    Qt::Orientation orientation;
    QSize size;
    int value;
    int maximum;
    QStyle::SubControls active = QStyle::SC_None;
    bool sunken = false;
    bool enabled = true;
};

QStyleOptionSlider optionFor(const QScrollBar& widget, const BarCase& c) {
    QStyleOptionSlider option;
    option.initFrom(&widget);
    option.rect = QRect(QPoint(0, 0), c.size);
    option.orientation = c.orientation;
    if (c.orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    option.state.setFlag(QStyle::State_Enabled, c.enabled);
    option.state.setFlag(QStyle::State_Sunken, c.sunken);
    option.minimum = 0;
    option.maximum = c.maximum;
    option.pageStep = 100;
    option.singleStep = 1;
    option.sliderPosition = c.value;
    option.sliderValue = c.value;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = c.active;
    return option;
}

QImage drawn(const QStyle& style, const QStyleOptionSlider& option, const QWidget& widget) {
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(option.palette.window().color());
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &widget);
    return image;
}

// The bars keep their groove and buttons between repaints: whatever changes
// from one repaint to the next, what shows is exactly what the style draws. The cases run in order
// through one style, so each one also checks that the kept pixels were renewed when they had to be.
class ScrollBarStyleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScrollBarStyleTest, DrawsWhatTheStyleItKeepsDraws) {
    testing::ensureApplication();
    QScrollBar widget;
    const QString name =
        *GetParam() ? QString::fromLatin1(GetParam()) : QApplication::style()->name();
    ScrollBarStyle style(name);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
    ASSERT_NE(plain, nullptr);
    using S = QStyle;
    const BarCase cases[] = {
        {"vertical at the top", Qt::Vertical, {17, 600}, 0, 10000},
        {"vertical handle moved", Qt::Vertical, {17, 600}, 4000, 10000},
        {"vertical zoomed (longer handle)", Qt::Vertical, {17, 600}, 400, 1000},
        {"vertical at the end", Qt::Vertical, {17, 600}, 1000, 1000},
        {"vertical taller window", Qt::Vertical, {17, 800}, 400, 1000},
        {"vertical handle hovered", Qt::Vertical, {17, 800}, 400, 1000, S::SC_ScrollBarSlider},
        {"down arrow pressed", Qt::Vertical, {17, 800}, 400, 1000, S::SC_ScrollBarAddLine, true},
        {"vertical disabled", Qt::Vertical, {17, 800}, 0, 0, S::SC_None, false, false},
        {"horizontal", Qt::Horizontal, {900, 17}, 50, 2000},
        {"horizontal handle moved", Qt::Horizontal, {900, 17}, 1500, 2000},
        {"left arrow hovered", Qt::Horizontal, {900, 17}, 1500, 2000, S::SC_ScrollBarSubLine},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStyleOptionSlider option = optionFor(widget, c);
        EXPECT_EQ(drawn(style, option, widget), drawn(*plain, option, widget));
    }
}

// The application's own style, and one that draws the pages beside the
// handle itself.
INSTANTIATE_TEST_SUITE_P(Styles, ScrollBarStyleTest, ::testing::Values("", "Windows"));

}  // namespace
}  // namespace knitgrid
