/*
 * Fills the colour combo box on its own and checks the names it gives its entries in two
 * languages, the limit on their number, and the hover state that follows the mouse.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <array>

#include "knitgrid/document/texts.h"
#include "knitgrid/document/ui/color_combo_box.h"
#include "tests/gui/gui_test_support.h"

namespace knitgrid {
namespace {

constexpr std::array<Color, 3> kColors = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255)};

TEST(ColorComboBox, NamesFollowTheFeederTableFromTuck) {
    testing::ensureApplication();
    for (auto [language, tuck] :
         {std::pair{kLanguageChinese, "集圈"}, {kLanguageEnglish, "Truck"}}) {
        CBSColorComboBox box(language);
        box.AddItems(kColors, false);
        ASSERT_EQ(box.count(), 3);
        EXPECT_EQ(box.itemAt(0)->name, QString::fromUtf8(tuck));
        EXPECT_EQ(box.itemAt(1)->name, "1F");
        EXPECT_EQ(box.itemAt(2)->name, "1C1");
        EXPECT_EQ(box.itemAt(2)->color, kColors[2]);
        box.setCurrentIndex(2);
        EXPECT_EQ(box.currentIndex(), 2);
    }
}

TEST(ColorComboBox, BlankNamesShowOnlySwatchesAndTheListStopsAtTwenty) {
    testing::ensureApplication();
    CBSColorComboBox box(kLanguageChinese);
    // Takes the first two of the three colours; index 2 is then past the end, for which itemAt
    // gives null.
    box.AddItems(2, kColors.data(), true);
    EXPECT_TRUE(box.itemAt(0)->name.isEmpty());
    EXPECT_TRUE(box.itemAt(1)->name.isEmpty());
    EXPECT_EQ(box.itemAt(2), nullptr);

    // Five more colours than the list accepts: the surplus is dropped, and index 19 is the last
    // entry left.
    std::array<Color, 25> many{};
    CBSColorComboBox full(kLanguageChinese);
    full.AddItems(static_cast<int>(many.size()), many.data(), false);
    EXPECT_EQ(full.count(), CBSColorComboBox::kMaxItems);
    EXPECT_EQ(full.itemAt(19)->name, "6C3");
}

TEST(ColorComboBox, EdgeTurnsRaisedOnHoverAndBackWhenTheMouseLeaves) {
    testing::ensureApplication();
    CBSColorComboBox box(kLanguageChinese);
    box.AddItems(kColors, false);
    // Keeps the point (-50, -50) used below at positive screen coordinates, near (50, 50), so the
    // cursor can really go there.
    box.move(100, 100);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_FALSE(box.hovered());
    QTest::mouseMove(&box, QPoint(5, 5));
    EXPECT_TRUE(box.hovered());
    QCursor::setPos(box.mapToGlobal(QPoint(5, 5)));
    // The hover state must outlast three intervals while the cursor rests inside. Leaving may be
    // noticed with a delay, hence the polling wait further down.
    QTest::qWait(3 * CBSColorComboBox::kHoverIntervalMs);
    EXPECT_TRUE(box.hovered());
    QCursor::setPos(box.mapToGlobal(QPoint(-50, -50)));
    EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.hovered(); },
                                10 * CBSColorComboBox::kHoverIntervalMs));
}

}  // namespace
}  // namespace knitgrid
