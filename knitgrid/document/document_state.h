#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "knitgrid/document/colors.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

// What a document command may change, kept so that the command can be undone:
// the machine type, cycle table, colour table, picture colours and file
// names, and, for commands that rewrite cells, the grid with its layers.
struct DocumentState {
    bool withLayers = false;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int32_t stride = 0;
    std::vector<std::uint8_t> pattern;
    std::vector<std::uint8_t> rubber;
    std::vector<std::uint8_t> combo;
    std::uint8_t activeLayer = kNoPicture;

    std::int16_t machineType = 6;
    std::vector<std::int16_t> feederSlots;
    std::array<CycleRecord, kMaxCycles> cycles{};
    std::int32_t cycleCount = 0;
    std::int16_t colorCount = 0;
    std::array<std::uint8_t, kMaxPictureColors> colorList{};
    ColorTable colorTable{};
    // The document's file names go with the step only when its command
    // changed them (a new pattern, an imported file): a later Save As must
    // not be undone by undoing an edit made before it.
    bool withNames = true;
    std::string bmpPath;
    std::string hlyPath;
    std::string fileTitle;

    std::size_t bytes() const;
};

// Which parts a command changes: commands that only touch the tables leave
// the layers out, so their steps stay small.
enum class StateParts { Tables, TablesAndLayers };

DocumentState captureDocument(const CKnitgridDoc& doc, StateParts parts);
// Exchanges the kept state with the document's (the layers only when the
// state holds them); the machine type is applied again so the colour bar
// follows.
void exchangeDocument(CKnitgridDoc& doc, DocumentState& state);

// Runs a document command as one undo step: the state is kept before
// `run`, and recorded when `run` says the document changed (a command on the
// tables alone that left them as they were has not). A grid the command
// replaces does not empty the history. Returns whether a step was recorded.
bool runRecorded(CKnitgridDoc& doc, StateParts parts, int nameId, const std::function<bool()>& run);

}  // namespace knitgrid
