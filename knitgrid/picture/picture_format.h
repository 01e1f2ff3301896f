#pragma once

#include <cstdint>
#include <span>

namespace knitgrid::picture {

// The picture formats the decoder reads. TGA files carry no signature: a file
// that is none of the others is taken as a TGA candidate, and the decoder
// decides whether it is one.
enum class PictureFormat { Png, Jpeg, Gif, Bmp, TgaOrOther };

PictureFormat sniffFormat(std::span<const std::uint8_t> file);
const char* formatName(PictureFormat format);

// Whether a file ends before the picture data its headers announce: a PNG
// before its closing chunk, a GIF before the end of its first frame, a JPEG
// inside its last scan, a BMP or TGA (run-length coded or not) before its last
// pixel. The decoder would fill the missing pixels of most of these with black
// or grey; the file is refused as incomplete instead.
bool endsBeforeItsData(PictureFormat format, std::span<const std::uint8_t> file);

}  // namespace knitgrid::picture
