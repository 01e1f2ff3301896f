/*
 * Recolours the pattern layer in place for the conversion dialog. Both commands first check that
 * the layer holds a picture and that both list positions are offered, then turn the positions into
 * colour indexes and make one pass over the picture cells. A refusal returns before any cell is
 * written.
 */
#include "knitgrid/view/tools/colour_commands.h"

namespace knitgrid::view {
namespace {

bool offered(int position, int count) {
    return position >= 0 && position < count;
}

bool hasPatternArea(const CKnitgridDoc& doc) {
    return doc.m_width > 0 && doc.m_height > 0 && doc.m_pattern.size() >= doc.layerSize();
}

// Calls change(cell) for every picture cell of the pattern layer.
template <typename Change>
void forEachPictureCell(CKnitgridDoc& doc, Change&& change) {
    for (int row = 0; row < doc.m_height; ++row) {
        std::uint8_t* cell = doc.m_pattern.data() + doc.cellIndex(row, 0);
        for (int column = 0; column < doc.m_width; ++column)
            change(cell[column]);
    }
}

std::uint8_t indexOf(int position) {
    return static_cast<std::uint8_t>(position + kFirstConvertibleIndex);
}

}  // namespace

int replaceColourCount(const CKnitgridDoc& doc) {
    return doc.slotTotal();
}

bool swapColours(CKnitgridDoc& doc, int a, int b) {
    if (!hasPatternArea(doc) || !offered(a, kSwapColourCount) || !offered(b, kSwapColourCount)) {
        return false;
    }
    std::uint8_t first = indexOf(a);
    std::uint8_t second = indexOf(b);
    forEachPictureCell(doc, [first, second](std::uint8_t& cell) {
        // The else matters: a cell just turned from first into second must not be tested again in
        // the same visit, or it would turn straight back.
        if (cell == first) {
            cell = second;
        } else if (cell == second) {
            cell = first;
        }
    });
    // True means the pass ran, even when a equals b or no cell matched.
    return true;
}

bool replaceColour(CKnitgridDoc& doc, int a, int b) {
    int count = replaceColourCount(doc);
    if (!hasPatternArea(doc) || !offered(a, count) || !offered(b, count)) return false;
    std::uint8_t from = indexOf(a);
    std::uint8_t to = indexOf(b);
    forEachPictureCell(doc, [from, to](std::uint8_t& cell) {
        if (cell == from) cell = to;
    });
    return true;
}

}  // namespace knitgrid::view
