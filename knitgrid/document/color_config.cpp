/*
 * Counts the colours of a picture and lets a dialog assign them to feeder slots.
 * countPictureColors stores count and list in the document, and a ColorConfigModel copies them
 * when built, so counting has to come first. Picking, storing and clearing change only the model.
 * apply then writes the result out, rearranging the application's colour table and converting the
 * picture's cells to match.
 */
#include "knitgrid/document/color_config.h"

#include <algorithm>

namespace knitgrid {
namespace {

// Searches only the first count entries; the unused rest holds zeros, which would otherwise pass
// for colour 0.
bool listed(const std::array<std::uint8_t, kMaxPictureColors>& list, int count,
            std::uint8_t value) {
    return std::find(list.begin(), list.begin() + count, value) != list.begin() + count;
}

// The colour of a colour index; anything past the table shows as blank.
Color colorAt(const ColorTable& table, std::uint8_t index) {
    return index < table.size() ? table[index] : kBlankColor;
}

}  // namespace

// An empty picture returns early with hasCells false and leaves the document's earlier count and
// list untouched.
PictureColorCount countPictureColors(CKnitgridDoc& doc) {
    PictureColorCount result;
    if (doc.m_width <= 0 || doc.m_height <= 0) return result;
    result.hasCells = true;
    std::array<std::uint8_t, kMaxPictureColors> list{};
    list[0] = doc.m_pattern[doc.cellIndex(0, 0)];
    int count = 1;
    for (int r = 0; r < doc.m_height; ++r) {
        for (int c = 0; c < doc.m_width; ++c) {
            std::uint8_t value = doc.m_pattern[doc.cellIndex(r, c)];
            if (listed(list, count, value)) continue;
            // Once sixteen colours are listed, a further one only adds to the row tally. Leaving
            // the row at once makes each row count at most once, and the full list also guards the
            // store below.
            if (count == kMaxPictureColors) {
                ++result.overflowRows;  // the rest of this row is not counted
                break;
            }
            list[static_cast<std::size_t>(count++)] = value;
        }
    }
    doc.m_colorCount = static_cast<std::int16_t>(count);
    doc.m_colorList = list;
    return result;
}

// The delegated constructor has already emptied all slots, so imported slots of any other number
// are ignored and the model opens empty.
ColorConfigModel::ColorConfigModel(const CKnitgridDoc& doc)
    : ColorConfigModel(doc.m_machineType, doc.m_colorCount, doc.m_colorList) {
    // A picture imported with its feeders opens with them.
    if (doc.m_importedSlots.size() == m_slots.size())
        std::copy(doc.m_importedSlots.begin(), doc.m_importedSlots.end(), m_slots.begin());
}

ColorConfigModel::ColorConfigModel(int machineType, int colorCount,
                                   const std::array<std::uint8_t, kMaxPictureColors>& colorList)
    : m_machineType(normalisedMachineType(machineType)),
      m_colorCount(std::clamp(colorCount, 0, kMaxPictureColors)),
      m_colorList(colorList) {
    m_slots.fill(kNoColor);
}

// The count is clamped to the list's size at construction, so a cell below it is a valid index.
// kNoColor is 22, the table's blank marker entry, which is how unused cells get their swatch.
std::uint8_t ColorConfigModel::pictureColor(int cell) const {
    if (cell < 0 || cell >= m_colorCount) return kNoColor;
    return m_colorList[static_cast<std::size_t>(cell)];
}

// Throws std::out_of_range for a slot outside 0 .. 21, negative ones included.
std::uint8_t ColorConfigModel::slot(int slot) const {
    return m_slots.at(static_cast<std::size_t>(slot));
}

// Type 5 shows feeder slots 0 .. 12; type 8 would allow 22, so all 19 are shown. The three slots
// after the feeders do not depend on the type.
bool ColorConfigModel::slotShown(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return false;
    return slot >= kFeederSlotCount || slot < 3 * m_machineType - 2;
}

bool ColorConfigModel::pickPictureColor(int cell) {
    if (cell < 0 || cell >= m_colorCount) return false;
    m_picked = m_colorList[static_cast<std::size_t>(cell)];
    return true;
}

// Before any colour is picked, m_picked is kNoColor, so storing it empties the slot.
bool ColorConfigModel::storePicked(int slot) {
    if (!slotShown(slot)) return false;
    m_slots[static_cast<std::size_t>(slot)] = m_picked;
    return true;
}

void ColorConfigModel::clearSlot(int slot) {
    if (slotShown(slot)) m_slots[static_cast<std::size_t>(slot)] = kNoColor;
}

// Hidden slots are emptied too, which clearSlot does not do. It matters because apply reads all
// slots, shown or not.
void ColorConfigModel::clearAllSlots() {
    m_slots.fill(kNoColor);
}

Color ColorConfigModel::pictureSwatch(int cell, const ColorTable& table) const {
    return colorAt(table, pictureColor(cell));
}

Color ColorConfigModel::slotSwatch(int slot, const ColorTable& table) const {
    return colorAt(table, this->slot(slot));
}

// The order of the tests decides when one colour sits in several slots: rubber, combo, tuck, then
// the lowest feeder. Feeder slot 4 holding colour 9 turns a cell of 9 into 3 + 4 = 7. Marks are
// set here but not removed, and a value in no slot comes back unchanged.
std::uint8_t ColorConfigModel::convertCell(std::uint8_t value, std::uint8_t& rubber,
                                           std::uint8_t& combo) const {
    // An empty slot matches no cell.
    auto holds = [this, value](int slot) {
        return m_slots[static_cast<std::size_t>(slot)] != kNoColor &&
               m_slots[static_cast<std::size_t>(slot)] == value;
    };
    if (holds(kRubberSlot)) {
        rubber = kRubberIndex;
        return kBaseIndex;
    }
    if (holds(kComboSlot)) {
        combo = kComboIndex;
        return kBaseIndex;
    }
    if (holds(kTuckSlot)) return kTuckIndex;
    for (int s = 0; s < kFeederSlotCount; ++s) {
        if (holds(s)) {
            return static_cast<std::uint8_t>(kBaseIndex + s);
        }
    }
    return value;
}

void ColorConfigModel::apply(CKnitgridDoc& doc) const {
    // A copy of the old table, because entries are overwritten while later slots still need them.
    // If slot 0 holds 5 and slot 2 holds 3, entries 3 and 5 swap colours; reading the live table
    // would give both the same one.
    const ColorTable before = doc.app().colorTable();
    for (int s = 0; s < kFeederSlotCount; ++s) {
        doc.app().setColor(kBaseIndex + s, colorAt(before, m_slots[static_cast<std::size_t>(s)]));
    }
    for (int r = 0; r < doc.m_height; ++r) {
        for (int c = 0; c < doc.m_width; ++c) {
            std::size_t at = doc.cellIndex(r, c);
            // Each cell is converted once from its old value, so exchanged colours do not run into
            // each other.
            doc.m_pattern[at] = convertCell(doc.m_pattern[at], doc.m_rubber[at], doc.m_combo[at]);
        }
    }
    doc.RefreshColorBar();
    doc.UpdateAllViews();
}

}  // namespace knitgrid
