/*
 * Takes a picture file through reading, decoding, colour reduction and import into a pattern
 * document. The one-step import chains pieces that a caller can also run one by one, with the
 * reduced bitmap handed over between them. A refused picture travels as an error value inside the
 * decoded result, while a file that cannot be read throws. The document is changed only after
 * decoding has succeeded.
 */
#include "knitgrid/picture/picture_import.h"

#include "common/file_io.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_format.h"

namespace knitgrid::picture {

// Reading a compressed picture takes little of the time its decoding takes.
constexpr int kPictureReadShare = 20;

DecodedPicture readPictureFile(const std::filesystem::path& path, const PictureLimits& limits) {
    PictureLimits decoding = limits;
    // Reading reports into the part from 0 to 20 and decoding into the part from 20 to 100, so
    // both advance the caller's one meter.
    decoding.progress = limits.progress.part(kPictureReadShare, 100);
    std::vector<std::uint8_t> file;
    try {
        file = common::readFile(path, kMaxPictureFileBytes,
                                limits.progress.part(0, kPictureReadShare));
    } catch (const common::Cancelled&) {
        // A cancel while reading becomes a refusal like any decoding error; file errors are not
        // caught here and reach the caller.
        DecodedPicture cancelled;
        cancelled.error = PictureError::Cancelled;
        return cancelled;
    }
    return decodePicture(file, decoding);
}

std::string pictureRefusalMessage(const AppState& app, const DecodedPicture& decoded) {
    int id = pictureErrorText(decoded.error);
    // An error without a text gives an empty message, so test the error, not the message, for
    // failure.
    if (id == 0) return {};
    std::string message = app.LoadText(id);
    switch (decoded.error) {
        case PictureError::TooLarge:
            message = formatText(
                message, {static_cast<long long>(kMaxSide), static_cast<long long>(kMaxGridCells)});
            // For a PNG with a side beyond the limit the detail is its size, such as "40000 x
            // 100".
            if (!decoded.detail.empty()) message += " (" + decoded.detail + ")";
            break;
        case PictureError::Damaged:
            if (!decoded.detail.empty())
                message +=
                    std::string(" (") + formatName(decoded.format) + ": " + decoded.detail + ")";
            break;
        default:
            break;
    }
    return message;
}

PatternImportResult importReducedPicture(CKnitgridDoc& doc, const std::filesystem::path& path,
                                         const Bitmap8& reduced) {
    // An existing grid is not replaced here, whatever the picture's size.
    if (!doc.hasPicture()) doc.NewFile(reduced.width, reduced.height);
    LoadedBitmap loaded{path, reduced, countBitmapColors(reduced)};
    return importPatternBitmap(doc, loaded);
}

PictureImport importPictureFile(CKnitgridDoc& doc, const std::filesystem::path& path,
                                const ReduceOptions& options) {
    PictureImport result;
    DecodedPicture decoded = readPictureFile(path);
    if (!decoded.ok()) {
        result.error = decoded.error;
        result.message = pictureRefusalMessage(doc.app(), decoded);
        return result;
    }
    Bitmap8 reduced = reducePicture(decoded.picture, options);
    // Too many colours is only a flag: the error stays None and ok() still holds.
    result.tooManyColors = importReducedPicture(doc, path, reduced).tooManyColors;
    return result;
}

}  // namespace knitgrid::picture
