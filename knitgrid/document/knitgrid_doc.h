#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/colors.h"
#include "knitgrid/document/edit_history.h"

namespace knitgrid {

// Sixteen control columns at the right of every layer row.
constexpr int kControlColumns = 16;
// Control columns, counted from the left of the control area.
namespace control {
constexpr int kR1 = 0;  // R1 .. R8 are columns 0 .. 7
constexpr int kRubber = 8;
constexpr int kPH1 = 9;  // PH1 .. PH3 are columns 9 .. 11
constexpr int kBlow = 12;
constexpr int kSlow1 = 13;
constexpr int kSlow2 = 14;
constexpr int kSlow3 = 15;
}  // namespace control

constexpr int kMaxCycles = 20;
constexpr int kMaxPictureColors = 16;

// Sizes the program can hold: widths and heights are signed 16-bit in the
// files, and the three layers with the copies the undo history may keep of
// them must fit the memory budget.
constexpr int kMaxSide = 32767;
constexpr std::size_t kMaxGridCells = std::size_t{32} << 20;

// m_activeLayer values.
enum ActiveLayer : std::uint8_t {
    kNoPicture = 0,
    kPatternLayer = 1,
    kRubberLayer = 2,
    kComboLayer = 3,
};

struct CycleRecord {
    std::uint16_t start = 0;
    std::uint16_t end = 0;
    std::uint16_t cycles = 0;
    bool operator==(const CycleRecord&) const = default;
};

// Whether a width and height can be held; the reason names the range.
enum class SizeCheck { Ok, OutOfRange, TooLarge };
SizeCheck checkGridSize(int width, int height);

// Feeder slot counts of a machine type (5, 6 or 7): 3 for every feeder but the
// last, which is 1.
std::vector<std::int16_t> feederSlotsFor(int machineType);
// The machine type a request stands for: 5 and 6 stay, anything else is 7 (8F).
int normalisedMachineType(int requested);

// The single pattern document: three layers of colour indices with the control
// area, the cycle table, the machine type and the names of its files. The view
// writes cells directly; commands refill the document, it is never replaced.
class CKnitgridDoc {
  public:
    explicit CKnitgridDoc(AppState& app);

    AppState& app() { return m_app; }
    const AppState& app() const { return m_app; }

    bool hasPicture() const { return m_width != 0; }
    // The slot total N = 3 × machine type − 2.
    int slotTotal() const { return 3 * m_machineType - 2; }
    std::size_t cellIndex(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_stride) +
               static_cast<std::size_t>(column);
    }
    std::size_t layerSize() const {
        return static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_height);
    }
    // The layer array of an ActiveLayer value (pattern, rubber or combo); null for none.
    std::vector<std::uint8_t>* layer(int which);
    const std::vector<std::uint8_t>* layer(int which) const;

    // New file with a size already asked for: refuses a size the program
    // cannot hold and leaves the document unchanged then.
    SizeCheck NewFile(int width, int height);
    // Replaces the grid by a blank one (every cell 3) of the given size,
    // resets undo; the size must have passed checkGridSize.
    void replaceGrid(int width, int height);
    // The same for a grid whose cells are known: `writeRow(r, cells)` writes
    // every cell of row r (stride cells per layer, control area included)
    // and each layer is written once, never filled first. A grid of the old
    // size is written over in place, so `writeRow` must not read the layers.
    struct LayerRows {
        std::uint8_t* pattern;
        std::uint8_t* rubber;
        std::uint8_t* combo;
    };
    void replaceGridByRows(int width, int height,
                           const std::function<void(int row, const LayerRows& cells)>& writeRow);
    void ApplyMachineType(int requested);
    // The grid was replaced: the steps of the old grid no longer apply and
    // go, unless a recorded document command replaced it (runRecorded).
    void ResetUndo(int rowLength, int height);

    // Notifications for the window layer.
    std::function<void()> onUpdateAllViews;
    std::function<void()> onRefreshColorBar;
    std::function<void()> onMachineTypeApplied;  // colour-bar cells shown or hidden
    void UpdateAllViews() const;
    void RefreshColorBar() const;

    // Grid.
    std::int16_t m_width = 0;
    std::int16_t m_height = 0;
    std::int32_t m_stride = 0;
    std::vector<std::uint8_t> m_pattern;
    std::vector<std::uint8_t> m_rubber;
    std::vector<std::uint8_t> m_combo;
    std::uint8_t m_activeLayer = kNoPicture;

    // Machine.
    std::int16_t m_machineType = 6;
    std::vector<std::int16_t> m_feederSlots;

    // Cycle table: m_cycleCount records in use, the rest keep what they held.
    std::array<CycleRecord, kMaxCycles> m_cycles{};
    std::int32_t m_cycleCount = 0;

    // Picture colours last counted in the pattern area, in the order first met.
    std::int16_t m_colorCount = 0;
    std::array<std::uint8_t, kMaxPictureColors> m_colorList{};
    // The slots the picture import gave the picture's colours, shown by
    // dialog 130 when it opens next; empty after New file.
    std::vector<std::uint8_t> m_importedSlots;

    // Names (UTF-8).
    std::string m_bmpPath;
    std::string m_hlyPath;
    std::string m_fileTitle;

    // Undo: the steps that changed the document, each holding only what it
    // changed.
    EditHistory m_history;

    // The view's frame buffer, owned here and filled by the view; sized by the
    // view when it first composes a frame.
    std::vector<std::uint32_t> m_renderBuffer;

    // HLY writer work data, rebuilt by every save and by an HLY import. The
    // stitch marks alone are not kept: the writer or-s them into the stitch
    // codes as it makes them, and nothing reads them afterwards, so a large
    // pattern does not carry a second array of its size.
    std::uint8_t m_spacingOk = 1;
    std::vector<std::int16_t> m_slotMap;
    std::int32_t m_slotTotal = 0;
    std::vector<std::uint8_t> m_stitchCodes;
    std::vector<std::uint8_t> m_controlCells;
    std::vector<std::uint8_t> m_controlA;
    std::vector<std::uint8_t> m_controlB;
    // Checksum 2 of the file the work data make (the sum of the stitch and
    // control bytes), taken while they are made, so a save need not read
    // them a second time before it writes the header.
    std::uint16_t m_rowsChecksum = 0;

  private:
    AppState& m_app;
};

}  // namespace knitgrid
