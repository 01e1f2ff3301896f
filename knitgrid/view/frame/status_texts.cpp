/*
 * Turns what lies under the pointer into the status-bar texts, in two steps. statusPanes collects
 * text ids, fixed strings and numbers into PaneText values, and formatPane later resolves one such
 * value to a string through the application's language. Names come from the layer that wins by
 * priority in a picture cell, or from the column alone among the control columns. An empty TextRef
 * stands for no name throughout.
 */
#include "knitgrid/view/frame/status_texts.h"

#include <cstddef>

#include "knitgrid/document/text_format.h"

#include "knitgrid/document/text_ids.h"
#include "knitgrid/view/frame/layer_priority.h"

namespace knitgrid::view {
namespace {

// Names of the feeder slots 3 .. 21.
constexpr const char* kSlotNames[] = {"1F",  "1C1", "1C2", "1C3", "2C1", "2C2", "2C3",
                                      "3C1", "3C2", "3C3", "4C1", "4C2", "4C3", "5C1",
                                      "5C2", "5C3", "6C1", "6C2", "6C3"};
constexpr const char* kPhNames[] = {"PH1", "PH2", "PH3"};
constexpr int kRelayColumns = 8;  // R1 .. R8

PaneText literalPane(std::string text, std::vector<int> args = {}) {
    return {false, {0, std::move(text)}, std::move(args)};
}

bool insideGrid(const CKnitgridDoc& doc, ViewCell cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < doc.m_stride && cell.y < doc.m_height;
}

// A control column is named by its column alone, also below the last row.
TextRef cellName(const CKnitgridDoc& doc, ViewCell cell) {
    // Control columns follow the picture columns in each row: with m_width 100, cell.x 103 is
    // control column 3, named "R4".
    bool controlColumn = cell.x >= doc.m_width && cell.x < doc.m_stride;
    if (doc.m_height > 0 && controlColumn) return controlColumnName(cell.x - doc.m_width);
    if (!insideGrid(doc, cell)) return {};
    LayerOrder order = layerOrderOf(doc);
    // Without a first layer there is no cell value to look up, so the name stays empty.
    if (order.first == nullptr) return {};
    return feederName(priorityValue(order, doc.cellIndex(cell.y, cell.x)));
}

}  // namespace

TextRef feederName(int colourIndex) {
    switch (colourIndex) {
        case kRubberIndex:
            return {text::kRubberName, {}};
        case kComboIndex:
            return {text::kComboName, {}};
        case kTuckIndex:
            return {text::kTuckName, {}};
        default:
            break;
    }
    // The table begins at kBaseIndex: with "1F" at index 3, index 5 gives slot 2, "1C2". Indexes
    // on either side of the table get an empty name.
    int slot = colourIndex - kBaseIndex;
    if (slot < 0 || slot >= static_cast<int>(std::size(kSlotNames))) return {};
    return {0, kSlotNames[slot]};
}

TextRef controlColumnName(int controlColumn) {
    if (controlColumn < 0 || controlColumn >= kControlColumns) return {};
    // The tests run in ascending column order, and each relies on the earlier ones having taken
    // the lower columns.
    if (controlColumn < kRelayColumns) return {0, "R" + std::to_string(controlColumn + 1)};
    if (controlColumn == control::kRubber) return {text::kRubberName, {}};
    if (controlColumn < control::kBlow) return {0, kPhNames[controlColumn - control::kPH1]};
    if (controlColumn == control::kBlow) return {text::kBlowName, {}};
    // The slow texts must have consecutive ids, since the column's distance from kSlow1 is added
    // to the first id.
    return {text::kSlow1Name + (controlColumn - control::kSlow1), {}};
}

PaneText cyclePane(const CKnitgridDoc& doc, int row) {
    for (const CycleRecord& record : doc.m_cycles) {
        // Both ends of a record count as inside it, and where records overlap the earlier one in
        // the list wins.
        if (record.start <= row && row <= record.end) {
            return {false, {text::kCycleNum, {}}, {record.cycles}};
        }
    }
    return {false, {text::kCycleNumUnknown, {}}, {}};
}

StatusPanes statusPanes(const CKnitgridDoc& doc, ViewCell cell, const DragSize* dragSize) {
    StatusPanes panes;
    panes[0] = {false, {text::kFileSize, {}}, {doc.m_width, doc.m_height}};
    bool inside = insideGrid(doc, cell);
    // Being outside the grid takes precedence over a drag, so a drag size shows only while the
    // pointer is on a cell.
    if (!inside) {
        panes[1] = literalPane(kOutsideText);
    } else if (dragSize != nullptr) {
        panes[1] = literalPane(kSizeFormat, {dragSize->columns, dragSize->rows});
    } else {
        panes[1] = literalPane(kPositionFormat, {cell.x, cell.y});
    }
    // Looked up even outside the grid, because cellName still names a control column below the
    // last row.
    panes[2] = {false, cellName(doc, cell), {}};
    if (inside) {
        panes[3] = cyclePane(doc, cell.y);
    } else {
        panes[3].unchanged = true;
    }
    return panes;
}

std::string formatPane(const PaneText& pane, const AppState& app) {
    std::string pattern =
        pane.text.textId != 0 ? app.LoadText(pane.text.textId) : pane.text.literal;
    const std::vector<int>& a = pane.args;
    // Panes carry at most two numbers.
    switch (a.size()) {
        case 0:
            return formatText(pattern, {});
        case 1:
            return formatText(pattern, {a[0]});
        // Reads two arguments, so a longer list would have the rest ignored.
        default:
            return formatText(pattern, {a[0], a[1]});
    }
}

}  // namespace knitgrid::view
