#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/picture_decode.h"

namespace knitgrid {
class CKnitgridDoc;
}

namespace knitgrid::picture {

// A larger file cannot hold a picture a pattern takes in any of the formats
// read (an uncompressed 32-bit BMP of the largest grid is about 128 MiB).
constexpr std::size_t kMaxPictureFileBytes = std::size_t{256} << 20;

// Reads and decodes a picture file. Throws common::FileError when the file
// cannot be read or is larger than kMaxPictureFileBytes.
DecodedPicture readPictureFile(const std::filesystem::path& path, const PictureLimits& limits = {});

// The message of a refusal in the current language, with the sizes of the
// limits filled in and, for a damaged file, the decoder's own word.
std::string pictureRefusalMessage(const AppState& app, const DecodedPicture& decoded);

// The pattern import of a picture already reduced (as the import dialog
// shows it): without a grid a new one of the picture's size is made first,
// as New file makes it; then the picture is taken exactly as the pattern
// bitmap import takes an 8-bit bitmap (colours, cells, fill, name).
PatternImportResult importReducedPicture(CKnitgridDoc& doc, const std::filesystem::path& path,
                                         const Bitmap8& reduced);

// Read, decode, reduce and import in one step. A refused picture leaves the
// document unchanged; `message` then says why. Throws common::FileError when
// the file cannot be read.
struct PictureImport {
    PictureError error = PictureError::None;
    std::string message;
    bool tooManyColors = false;
    bool ok() const { return error == PictureError::None; }
};
PictureImport importPictureFile(CKnitgridDoc& doc, const std::filesystem::path& path,
                                const ReduceOptions& options = {});

}  // namespace knitgrid::picture
