#pragma once

#include <QComboBox>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "knitgrid/document/colors.h"

namespace knitgrid {

// A drop-down list of colour swatches, each with a feeder name beside it.
// The control is drawn flat with a sunken edge that turns raised while the
// mouse is over it.
class CBSColorComboBox : public QComboBox {
    Q_OBJECT
  public:
    static constexpr int kMaxItems = 20;
    // The names follow the feeder-name table from colour index 2 (tuck) on.
    static constexpr int kNameCount = 20;
    // How often the hover state checks whether the mouse left the control.
    static constexpr int kHoverIntervalMs = 100;
    // Gap between the swatch and the name, and the height an item adds to
    // the swatch.
    static constexpr int kNameGap = 5;
    static constexpr int kItemExtraHeight = 5;

    // The names are taken in the language `languageIndex` now; a later
    // language switch does not change them.
    explicit CBSColorComboBox(int languageIndex, QWidget* parent = nullptr);

    // Appends up to kMaxItems items: item i gets colour i and name i, or an
    // empty name when `blankNames` is set.
    void AddItems(int count, const Color* colors, bool blankNames);
    void AddItems(std::span<const Color> colors, bool blankNames) {
        AddItems(static_cast<int>(colors.size()), colors.data(), blankNames);
    }
    // Appends an item with neither swatch nor name that cannot be chosen.
    void AddBlankItem();

    struct Item {
        int position = 0;
        Color color = 0;
        QString name;
        bool blank = false;
    };
    // The item at a list position; nullptr where there is none.
    const Item* itemAt(int position) const;
    int itemCount() const { return static_cast<int>(m_items.size()); }
    QSize swatchSize() const { return m_swatchSize; }
    bool hovered() const { return m_hover != 0; }

    // Draws an item (swatch and name) into a rectangle: shared by the list
    // and the closed box.
    void drawItem(QPainter& painter, const QRect& rect, int position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

  private:
    void startHover();
    void checkHover();
    void appendItem(Item item);
    // The width an item needs: swatch, gap and its name.
    int itemWidth(const Item& item) const;

    std::array<QString, kNameCount> m_names;
    std::vector<Item> m_items;
    QSize m_swatchSize;
    std::uint8_t m_hover = 0;
    QTimer m_hoverTimer;
};

// The Qt colour of a 0x00BBGGRR value.
QColor qtColor(Color color);

}  // namespace knitgrid
