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

namespace {

// Every colour knits with some feeder: a colour left without a slot takes the
// lowest feeder slot the machine shows that no colour was given; left with
// its colour index, it would show whatever colour the rearranged table puts
// there. When every shown slot is taken it keeps its index.
FeederAssignment withEveryColourFed(const FeederAssignment& feeders, std::size_t colours,
                                    const ColorConfigModel& model) {
    FeederAssignment slots(colours, kNoSlot);
    std::array<bool, ColorConfigModel::kSlotCount> taken{};
    for (std::size_t colour = 0; colour < colours; ++colour) {
        const int slot = slotOf(feeders, colour);
        if (slot < 0 || slot >= ColorConfigModel::kSlotCount) continue;
        slots[colour] = slot;
        taken[static_cast<std::size_t>(slot)] = true;
    }
    int next = 0;
    for (int& slot : slots) {
        if (slot != kNoSlot) continue;
        while (next < kFeederSlots &&
               (taken[static_cast<std::size_t>(next)] || !model.slotShown(next)))
            ++next;
        if (next == kFeederSlots) break;
        slot = next;
        taken[static_cast<std::size_t>(next)] = true;
    }
    return slots;
}

// The picture colour cell of dialog 130 that holds each reduced colour (the
// reduced colours are all different, so it is found by its colour), or -1.
std::vector<int> colourCells(const CKnitgridDoc& doc, const Bitmap8& reduced,
                             const ColorConfigModel& model) {
    const ColorTable& table = doc.app().colorTable();
    std::vector<int> cells(reduced.palette.size(), -1);
    for (std::size_t colour = 0; colour < reduced.palette.size(); ++colour)
        for (int cell = 0; cell < model.colorCount(); ++cell)
            if (table[model.pictureColor(cell)] == colorOf(reduced.palette[colour]))
                cells[colour] = cell;
    return cells;
}

}  // namespace

std::array<std::uint8_t, ColorConfigModel::kSlotCount> applyFeeders(
    CKnitgridDoc& doc, const Bitmap8& reduced, const FeederAssignment& feeders) {
    doc.m_importedSlots.clear();
    countPictureColors(doc);
    ColorConfigModel model(doc);
    const FeederAssignment slots = withEveryColourFed(feeders, reduced.palette.size(), model);
    const std::vector<int> cells = colourCells(doc, reduced, model);
    // A slot holds one colour: the first colour given it takes it, and the
    // cells of any other colour given the same slot become that colour's.
    std::array<int, ColorConfigModel::kSlotCount> holder;
    holder.fill(-1);
    std::array<std::uint8_t, kColorIndexCount> mergedInto;
    for (std::size_t i = 0; i < mergedInto.size(); ++i)
        mergedInto[i] = static_cast<std::uint8_t>(i);
    bool merged = false;
    for (std::size_t colour = 0; colour < slots.size(); ++colour) {
        const int slot = slots[colour];
        const int cell = cells[colour];
        if (slot == kNoSlot || cell < 0) continue;
        int& first = holder[static_cast<std::size_t>(slot)];
        if (first < 0) {
            first = cell;
            model.pickPictureColor(cell);
            model.storePicked(slot);
        } else {
            mergedInto[model.pictureColor(cell)] = model.pictureColor(first);
            merged = true;
        }
    }
    for (int r = 0; merged && r < doc.m_height; ++r)
        for (int c = 0; c < doc.m_width; ++c) {
            std::uint8_t& value = doc.m_pattern[doc.cellIndex(r, c)];
            if (value < kColorIndexCount) value = mergedInto[value];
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

    const ColorConfigModel shown(doc);
    int feederIndexEnd = kBaseIndex;
    while (feederIndexEnd - kBaseIndex < kFeederSlots &&
           shown.slotShown(feederIndexEnd - kBaseIndex))
        ++feederIndexEnd;

    std::vector<SlotCell> cells;
    for (std::size_t colour = 0; colour < reduced.palette.size(); ++colour) {
        int slot = slotOf(feeders, colour);
        if (slot != kNoSlot) {
            cells.push_back(cellOfSlot(slot));
            continue;
        }
        // Only the feeders the machine has: the tuck index would knit a
        // tuck, and an index past the machine's feeders a feeder it lacks.
        const Color wanted = colorOf(reduced.palette[colour]);
        const auto feedersEnd = table.begin() + feederIndexEnd;
        auto same = std::find(table.begin() + kBaseIndex, feedersEnd, wanted);
        if (same == feedersEnd) {
            same = std::find(used.begin() + kBaseIndex, used.begin() + feederIndexEnd, false) -
                   used.begin() + table.begin();
            if (same == feedersEnd) return false;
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
