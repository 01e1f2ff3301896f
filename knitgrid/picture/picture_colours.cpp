#include "knitgrid/picture/picture_colours.h"

#include <algorithm>
#include <array>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::picture {
namespace {

constexpr int kFeederSlots = ColorConfigModel::kFeederSlotCount;

// The cell value and the rubber and combo marks a slot gives, as dialog
// 130's conversion makes them.
struct SlotCell {
    std::uint8_t pattern;
    bool rubber = false;
    bool combo = false;
};

SlotCell cellOfSlot(int slot) {
    if (slot == ColorConfigModel::kRubberSlot) return {kBaseIndex, true, false};
    if (slot == ColorConfigModel::kComboSlot) return {kBaseIndex, false, true};
    if (slot == ColorConfigModel::kTuckSlot) return {kTuckIndex};
    return {static_cast<std::uint8_t>(kBaseIndex + slot)};
}

int slotOf(const FeederAssignment& feeders, std::size_t colour) {
    return colour < feeders.size() ? feeders[colour] : kNoSlot;
}

}  // namespace

void orderByFirstAppearance(Bitmap8& reduced) {
    constexpr int kUnseen = -1;
    std::vector<int> order(reduced.palette.size(), kUnseen);
    int next = 0;
    for (int row = reduced.height - 1; row >= 0; --row)  // stored bottom first
        for (int column = 0; column < reduced.width; ++column) {
            int& number = order[reduced.at(row, column)];
            if (number == kUnseen) number = next++;
        }
    for (int& number : order)
        if (number == kUnseen) number = next++;  // an entry no pixel uses goes last
    std::vector<PaletteEntry> palette(reduced.palette.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        palette[static_cast<std::size_t>(order[i])] = reduced.palette[i];
    reduced.palette = std::move(palette);
    for (std::uint8_t& pixel : reduced.pixels)
        pixel = static_cast<std::uint8_t>(order[pixel]);
}

void mergeColours(Bitmap8& reduced, int keep, int drop) {
    const int count = static_cast<int>(reduced.palette.size());
    if (keep == drop || keep < 0 || drop < 0 || keep >= count || drop >= count) return;
    for (std::uint8_t& pixel : reduced.pixels) {
        int value = pixel == drop ? keep : pixel;
        pixel = static_cast<std::uint8_t>(value > drop ? value - 1 : value);
    }
    reduced.palette.erase(reduced.palette.begin() + drop);
}

std::array<std::uint8_t, ColorConfigModel::kSlotCount> applyFeeders(
    CKnitgridDoc& doc, const Bitmap8& reduced, const FeederAssignment& feeders) {
    doc.m_importedSlots.clear();
    countPictureColors(doc);
    ColorConfigModel model(doc);
    const ColorTable& table = doc.app().colorTable();
    for (std::size_t colour = 0; colour < reduced.palette.size(); ++colour) {
        int slot = slotOf(feeders, colour);
        if (slot == kNoSlot) continue;
        // Reduced colours are all different, so a picture colour of the
        // pattern is found by its colour.
        for (int cell = 0; cell < model.colorCount(); ++cell) {
            if (table[model.pictureColor(cell)] != colorOf(reduced.palette[colour])) continue;
            model.pickPictureColor(cell);
            model.storePicked(slot);
        }
    }
    model.apply(doc);
    std::array<std::uint8_t, ColorConfigModel::kSlotCount> remembered;
    remembered.fill(ColorConfigModel::kNoColor);
    for (int slot = 0; slot < kFeederSlots; ++slot)
        if (model.slot(slot) != ColorConfigModel::kNoColor)
            remembered[static_cast<std::size_t>(slot)] =
                static_cast<std::uint8_t>(kBaseIndex + slot);
    return remembered;
}

bool placeReducedPicture(CKnitgridDoc& doc, const Bitmap8& reduced, int row, int column,
                         const FeederAssignment& feeders) {
    AppState& app = doc.app();
    ColorTable table = app.colorTable();
    std::array<bool, kColorIndexCount> used{};
    for (int r = 0; r < doc.m_height; ++r)
        for (int c = 0; c < doc.m_width; ++c)
            used[doc.m_pattern[doc.cellIndex(r, c)] % kColorIndexCount] = true;

    std::vector<SlotCell> cells;
    for (std::size_t colour = 0; colour < reduced.palette.size(); ++colour) {
        int slot = slotOf(feeders, colour);
        if (slot != kNoSlot) {
            cells.push_back(cellOfSlot(slot));
            continue;
        }
        const Color wanted = colorOf(reduced.palette[colour]);
        auto same = std::find(table.begin() + kTuckIndex, table.begin() + kColorIndexCount, wanted);
        if (same == table.begin() + kColorIndexCount) {
            same = std::find(used.begin() + kBaseIndex, used.end(), false) - used.begin() +
                   table.begin();
            if (same == table.begin() + kColorIndexCount) return false;
            *same = wanted;
        }
        auto index = static_cast<std::uint8_t>(same - table.begin());
        used[index] = true;
        cells.push_back({index});
    }
    app.setColorTable(table);
    const int rows = std::min(reduced.height, doc.m_height - row);
    const int columns = std::min(reduced.width, doc.m_width - column);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const SlotCell& cell = cells[reduced.at(reduced.height - 1 - r, c)];
            std::size_t at = doc.cellIndex(row + r, column + c);
            doc.m_pattern[at] = cell.pattern;
            if (cell.rubber) doc.m_rubber[at] = kRubberIndex;
            if (cell.combo) doc.m_combo[at] = kComboIndex;
        }
    return true;
}

}  // namespace knitgrid::picture
