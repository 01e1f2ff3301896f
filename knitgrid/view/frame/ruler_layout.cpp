/*
 * Works out what the rulers beside the view show, as plain data without drawing: ticks for rows
 * and needles, places of the control columns, and bands for the cycle records. Offsets are pixels
 * from the first visible row or column, while tick numbers and band rows count from the start of
 * the picture.
 */
#include "knitgrid/view/frame/ruler_layout.h"

#include <algorithm>
#include <array>

#include "knitgrid/document/knitting_order.h"

namespace knitgrid::view {
namespace {

// Each step is a multiple of kTickSpacing, so a labelled row still has a tick when only every
// tenth is drawn.
constexpr std::array kLabelSteps = {10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
// From this cell size on every row (or column) has a tick; below, every tenth.
constexpr int kTickEveryCellSize = 4;
constexpr int kTickSpacing = 10;

// At cell size 4 with 50 pixels wanted, 10 gives 40 and is too tight, 20 gives 80 and is taken. If
// no step is wide enough, the largest is used.
int labelStep(int cellSize, int minLabelSpacing) {
    for (int step : kLabelSteps) {
        if (step * cellSize >= minLabelSpacing) return step;
    }
    return kLabelSteps.back();
}

std::vector<RulerTick> ticks(int first, int count, int cellSize, int extent, int minLabelSpacing) {
    std::vector<RulerTick> out;
    const int step = labelStep(cellSize, minLabelSpacing);
    const int tickEvery = cellSize >= kTickEveryCellSize ? 1 : kTickSpacing;
    for (int i = first; i < first + count; ++i) {
        const int offset = (i - first) * cellSize;
        if (offset >= extent) break;
        // Tests the absolute number, so ticks stay with their rows while scrolling: from row 7 at
        // cell size 2 the first tick is row 10, at offset 6.
        if (i % tickEvery != 0) continue;
        out.push_back({offset, i, i % step == 0});
    }
    return out;
}

// Courses over rows, with one decimal where they do not divide.
std::string repeatsText(int courses, int rows) {
    if (rows <= 0) return "0";
    if (courses % rows == 0) return std::to_string(courses / rows);
    // Adding half of `rows` rounds to the nearest tenth: 2 courses over 3 rows give 21 / 3 = 7,
    // shown as "0.7". Rounding can reach a whole number, so 299 over 100 reads "3.0".
    const int tenths = (courses * 10 + rows / 2) / rows;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::vector<RulerTick> rowRulerTicks(const ViewGeometry& geometry, int pictureHeight,
                                     int drawnHeight, int minLabelSpacing) {
    const int first = geometry.firstRow();
    return ticks(first, std::max(0, pictureHeight - first), geometry.cellSize(), drawnHeight,
                 minLabelSpacing);
}

std::vector<RulerTick> needleRulerTicks(const ViewGeometry& geometry, int pictureWidth,
                                        int drawnWidth, int minLabelSpacing) {
    const int first = geometry.firstColumn();
    return ticks(first, std::max(0, pictureWidth - first), geometry.cellSize(), drawnWidth,
                 minLabelSpacing);
}

std::vector<ControlColumnPlace> visibleControlColumns(const ViewGeometry& geometry,
                                                      int pictureWidth, int drawnWidth) {
    std::vector<ControlColumnPlace> out;
    const int s = geometry.cellSize();
    for (int control = 0; control < kControlColumns; ++control) {
        // Control columns follow the picture's last column. One partly scrolled out is kept, with
        // a negative left.
        const int left = (pictureWidth + control - geometry.firstColumn()) * s;
        if (left + s <= 0 || left >= drawnWidth) continue;
        out.push_back({control, left, s, controlColumnName(control)});
    }
    return out;
}

std::vector<CycleBand> cycleBands(const CKnitgridDoc& doc, const DocumentCheck* check) {
    std::vector<CycleBand> bands;
    const int height = doc.m_height;
    if (height <= 0) return bands;
    std::vector<bool> faulty(kMaxCycles, false);
    // Without a check no band is marked faulty. The bounds test keeps a problem's record number
    // inside the flags.
    if (check != nullptr) {
        for (const Problem& p : check->tableProblems()) {
            if (p.kind == CheckKind::Cycle && p.record >= 0 && p.record < kMaxCycles)
                faulty[static_cast<std::size_t>(p.record)] = true;
        }
    }
    const int records = cycleRecordsInUse(doc);
    for (int i = 0; i < records; ++i) {
        const CycleRecord& record = doc.m_cycles[static_cast<std::size_t>(i)];
        const int first = std::min<int>(record.start, record.end);
        // The last row is clamped but the first is not, so a record starting below the picture is
        // skipped next. Rows 90 to 120 in a picture 100 high become 90 to 99.
        const int last = std::min<int>(std::max<int>(record.start, record.end), height - 1);
        if (first >= height) continue;
        const std::optional<RowSpan> covered = cycleRecordRows(record, height);
        const int rows = covered ? covered->last - covered->first + 1 : 0;
        // The lane follows the record's index, so a skipped record does not shift the others.
        // Where no rows are covered, courses are 0 and the text is "0".
        bands.push_back({i, first, last, i % kCycleBandLanes, faulty[static_cast<std::size_t>(i)],
                         covered ? int{record.cycles} : 0, repeatsText(record.cycles, rows)});
    }
    return bands;
}

}  // namespace knitgrid::view
