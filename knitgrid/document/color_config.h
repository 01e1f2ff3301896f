#pragma once

#include <array>
#include <cstdint>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

// Picture colour count over the pattern area: rebuilds m_colorCount and
// m_colorList (the colour indices in the order first met, at most 16).
// `overflowRows` is the number of rows in which a colour beyond the sixteenth
// was met: text 2151 is shown once for each.
struct PictureColorCount {
    bool hasCells = false;
    int overflowRows = 0;
};
PictureColorCount countPictureColors(CKnitgridDoc& doc);

// Dialog 130's state: 22 slots holding a colour index or kNoColor, and the
// picked picture colour. Slots 0 .. 18 are the feeder slots 1F, 1C1 .. 6C3
// (colour indices 3 .. 21), then rubber, combo colour and tuck.
class ColorConfigModel {
  public:
    static constexpr int kFeederSlotCount = 19;
    static constexpr int kRubberSlot = 19;
    static constexpr int kComboSlot = 20;
    static constexpr int kTuckSlot = 21;
    static constexpr int kSlotCount = 22;
    static constexpr std::uint8_t kNoColor = 22;

    // Takes the machine type and the picture colours counted last.
    explicit ColorConfigModel(const CKnitgridDoc& doc);
    ColorConfigModel(int machineType, int colorCount,
                     const std::array<std::uint8_t, kMaxPictureColors>& colorList);

    int colorCount() const { return m_colorCount; }
    std::uint8_t pictureColor(int cell) const;  // kNoColor for a cell beyond the count
    std::uint8_t picked() const { return m_picked; }
    std::uint8_t slot(int slot) const;

    // Which cells and labels the machine type shows: the first N feeder slot
    // cells and always rubber, combo and tuck; "5C" from 6F up, "6C" for 8F.
    bool slotShown(int slot) const;
    bool label5CShown() const { return m_machineType >= 6; }
    bool label6CShown() const { return m_machineType >= 7; }

    // A click on picture colour cell `cell`; false (nothing happens) beyond
    // the count.
    bool pickPictureColor(int cell);
    // A left click on a slot cell stores the picked colour; false for a cell
    // the machine type hides.
    bool storePicked(int slot);
    // A right-button press on a slot cell empties it.
    void clearSlot(int slot);
    // "刷新": every slot empty.
    void clearAllSlots();

    // The swatches: a picture colour cell shows its colour or light grey
    // beyond the count; a slot shows the colour of its colour index.
    Color pictureSwatch(int cell, const ColorTable& table) const;
    Color slotSwatch(int slot, const ColorTable& table) const;

    // OK: rearranges colour-table entries 3 .. 21 after the feeder slots and
    // converts every pattern-area cell by the first matching slot: rubber and
    // combo set their marks and make the cell 1F, tuck makes it 2, the lowest
    // feeder slot holding its colour gives that slot's index. The control
    // area and the picture colour count stay as they are.
    void apply(CKnitgridDoc& doc) const;

  private:
    std::uint8_t convertCell(std::uint8_t value, std::uint8_t& rubber, std::uint8_t& combo) const;

    int m_machineType;
    int m_colorCount;
    std::array<std::uint8_t, kMaxPictureColors> m_colorList;
    std::array<std::uint8_t, kSlotCount> m_slots;
    std::uint8_t m_picked = kNoColor;
};

// Dialog 208's model: n entries standing for the colour indices 2 .. n + 1,
// one-way ("--->") or two-way ("<--->").
class ColorTransitionModel {
  public:
    static constexpr int kFirstIndex = 2;
    ColorTransitionModel(int entryCount, bool oneWay)
        : m_entryCount(entryCount), m_oneWay(oneWay) {}

    int entryCount() const { return m_entryCount; }
    const char* arrowText() const { return m_oneWay ? "--->" : "<--->"; }
    static std::uint8_t colorIndexOf(int entry) {
        return static_cast<std::uint8_t>(kFirstIndex + entry);
    }
    static Color entryColor(int entry, const ColorTable& table) {
        return table[colorIndexOf(entry)];
    }

  private:
    int m_entryCount;
    bool m_oneWay;
};

}  // namespace knitgrid
