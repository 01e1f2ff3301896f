#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/colors.h"

namespace knitgrid {

class CKnitgridDoc;

// The colours of a picture: up to 16 palette indices in the order first met
// (stored rows from the bottom, each from the left), and for every palette
// index the colour index its pixels get, 3 + its position in the list. A
// pixel of a colour beyond the sixteenth gets the index of the nearest listed
// colour. The pixels are converted through this table as they are copied into
// a layer, so no converted copy of a large picture is held.
struct BitmapColors {
    std::vector<std::uint8_t> list;                          // palette indices, at most 16
    std::array<std::uint8_t, kBitmapPaletteSize> indexOf{};  // colour index per palette index
    bool tooMany = false;  // some pixel had to take a nearest colour
    int count() const { return static_cast<int>(list.size()); }
};

BitmapColors countBitmapColors(const Bitmap8& bitmap);

// A bitmap read and counted for an import, not yet applied to the document.
struct LoadedBitmap {
    std::filesystem::path path;
    Bitmap8 bitmap;
    BitmapColors colors;
};

// The first steps of both imports: refuses with text 2150 when there is no
// grid, reads the file and refuses a bitmap that is not 8-bit or is damaged.
// On a refusal `refusalText` names the message and the document is unchanged.
// Throws common::FileError when the file cannot be read.
struct BitmapLoad {
    std::optional<LoadedBitmap> loaded;
    int refusalText = 0;
};
BitmapLoad loadBitmapForImport(const CKnitgridDoc& doc, const std::filesystem::path& path);
// The same read without a grid to import into (a bitmap opened as a new
// pattern of its own size). Touches no document, so it may run on a worker:
// reading moves `progress` 0 .. 60, the rows 60 .. 95, counting the colours
// to 100; Cancelled stops it.
BitmapLoad loadBitmapFile(const std::filesystem::path& path,
                          const common::ProgressMeter& progress = {});

// The fill index: the colour index 0 .. 21 whose colour, taken in its low 24
// bits, is the largest (the lowest index on equal values). Only indices a
// pattern cell may hold (tuck and up) are candidates.
std::uint8_t fillIndex(const ColorTable& table);

// Pattern import: the colour table takes the picture colours, the pattern
// layer is filled with the fill index and the picture is copied in from the
// top-left, cut at the grid's right and bottom. Takes over the bitmap's path
// and name. Returns whether text 2151 (too many colours) is to be shown.
struct PatternImportResult {
    bool tooManyColors = false;
};
PatternImportResult importPatternBitmap(CKnitgridDoc& doc, const LoadedBitmap& loaded);

// Rubber import, before dialog 207: a picture of more than two colours is
// refused with text 2158. The offer holds the colours of dialog 207's two
// entries (a one-colour picture offers only one).
struct RubberOffer {
    std::optional<LoadedBitmap> loaded;
    int refusalText = 0;
    std::vector<Color> colors;
};
RubberOffer offerRubberImport(LoadedBitmap loaded);

// Rubber import after dialog 207's OK with entry `chosen` (0 or 1): the rubber
// layer is cleared, then the pixels of the chosen colour become rubber marks.
// Takes over the bitmap's path and name.
void importRubberBitmap(CKnitgridDoc& doc, const LoadedBitmap& loaded, int chosen);

}  // namespace knitgrid
