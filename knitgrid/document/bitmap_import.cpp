#include "knitgrid/document/bitmap_import.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "common/file_io.h"
#include "common/word_bytes.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {

constexpr int kNotListed = -1;
constexpr int kRubberBitmapMaxColors = 2;
constexpr Color kLow24Bits = 0x00FFFFFF;

int squaredDistance(PaletteEntry a, PaletteEntry b) {
    int red = a.red - b.red;
    int green = a.green - b.green;
    int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// The list position of the listed colour nearest to `entry`, the lowest
// position on equal distances.
int nearestListed(const std::vector<PaletteEntry>& palette, const std::vector<std::uint8_t>& list,
                  PaletteEntry entry) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < list.size(); ++i) {
        int distance = squaredDistance(palette[list[i]], entry);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The palette table for two pixels at once: the entry of a 16-bit word of
// two pixels is the word of their two cells, each byte in its pixel's place
// (so it holds whatever the byte order). A byte table lookup has no vector
// form here; looking up pairs halves the loop's work for a 128 KB table.
class PairTable {
  public:
    explicit PairTable(const std::array<std::uint8_t, kBitmapPaletteSize>& cellOf)
        : m_cellOf(cellOf), m_pairs(kBitmapPaletteSize * kBitmapPaletteSize) {
        for (std::size_t second = 0; second < kBitmapPaletteSize; ++second) {
            for (std::size_t first = 0; first < kBitmapPaletteSize; ++first) {
                m_pairs[second << 8 | first] =
                    static_cast<std::uint16_t>(cellOf[second] << 8 | cellOf[first]);
            }
        }
    }

    // A row of pixels through the table, eight at a time.
    void lookUpRow(const std::uint8_t* source, std::size_t count, std::uint8_t* target) const {
        constexpr std::size_t kEight = 8;
        std::size_t c = 0;
        for (; c + kEight <= count; c += kEight) {
            std::array<std::uint16_t, kEight / 2> pixelPairs, cellPairs;
            std::memcpy(pixelPairs.data(), source + c, kEight);
            for (std::size_t k = 0; k < pixelPairs.size(); ++k)
                cellPairs[k] = m_pairs[pixelPairs[k]];
            std::memcpy(target + c, cellPairs.data(), kEight);
        }
        for (; c < count; ++c)
            target[c] = m_cellOf[source[c]];
    }

  private:
    const std::array<std::uint8_t, kBitmapPaletteSize>& m_cellOf;
    std::vector<std::uint16_t> m_pairs;
};

// Writes a layer from the picture: from its top-left corner the top row of
// the picture (the last stored row) goes to row 0; whatever lies beyond the
// grid's right or bottom edge is cut off, and every cell the picture does not
// cover gets `fill`. `cellOf` gives the layer's value of each palette index,
// so a row is one table lookup per pixel. Each cell is written once.
void copyIntoLayer(CKnitgridDoc& doc, std::vector<std::uint8_t>& layer, const Bitmap8& bitmap,
                   const std::array<std::uint8_t, kBitmapPaletteSize>& cellOf, std::uint8_t fill) {
    int rows = std::min<int>(doc.m_height, bitmap.height);
    auto columns = static_cast<std::size_t>(std::min<int>(doc.m_width, bitmap.width));
    auto width = static_cast<std::size_t>(bitmap.width);
    auto stride = static_cast<std::size_t>(doc.m_stride);
    const PairTable table(cellOf);
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* source =
            bitmap.pixels.data() + static_cast<std::size_t>(bitmap.height - 1 - r) * width;
        std::uint8_t* target = layer.data() + doc.cellIndex(r, 0);
        table.lookUpRow(source, columns, target);
        std::fill(target + columns, target + stride, fill);
    }
    std::fill(layer.begin() + static_cast<std::ptrdiff_t>(doc.cellIndex(rows, 0)), layer.end(),
              fill);
}

void takeOverPath(CKnitgridDoc& doc, const std::filesystem::path& path) {
    doc.m_bmpPath = std::filesystem::absolute(path).string();
    doc.m_fileTitle = path.filename().string();
}

}  // namespace

namespace {

using PaletteFlags = std::array<bool, kBitmapPaletteSize>;

// The palette indices the pixels use. Only the first pixel of a run of equal
// pixels can add one; the run starts are found eight pixels at a time as the
// bytes that differ from the pixel before, so a picture of areas costs little
// more than reading it.
PaletteFlags usedIndices(const std::vector<std::uint8_t>& pixels) {
    PaletteFlags used{};
    if (pixels.empty()) return used;
    const std::uint8_t* p = pixels.data();
    used[p[0]] = true;
    std::size_t i = 1;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= pixels.size(); i += 8) {
            std::uint64_t here = 0, before = 0;
            std::memcpy(&here, p + i, sizeof here);
            std::memcpy(&before, p + i - 1, sizeof before);
            // The first pixel is the lowest byte.
            for (std::uint64_t starts = common::nonZeroBytes(here ^ before); starts != 0;
                 starts &= starts - 1) {
                used[p[i + static_cast<std::size_t>(std::countr_zero(starts)) / 8]] = true;
            }
        }
    }
    for (; i < pixels.size(); ++i)
        used[p[i]] = true;
    return used;
}

// Up to sixteen used indices in the order first met; the scan ends as soon
// as the list is full or holds every used index, which most pictures show
// within their first rows.
std::vector<std::uint8_t> firstMetOrder(const std::vector<std::uint8_t>& pixels,
                                        const PaletteFlags& used) {
    const auto usedCount = static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
    const std::size_t wanted = std::min<std::size_t>(usedCount, kMaxPictureColors);
    std::vector<std::uint8_t> list;
    PaletteFlags listed{};
    for (std::size_t i = 0; i < pixels.size() && list.size() < wanted; ++i) {
        if (listed[pixels[i]]) continue;
        listed[pixels[i]] = true;
        list.push_back(pixels[i]);
    }
    return list;
}

}  // namespace

BitmapColors countBitmapColors(const Bitmap8& bitmap) {
    BitmapColors colors;
    const PaletteFlags used = usedIndices(bitmap.pixels);
    colors.list = firstMetOrder(bitmap.pixels, used);
    std::array<int, kBitmapPaletteSize> position;
    position.fill(kNotListed);
    for (std::size_t i = 0; i < colors.list.size(); ++i)
        position[colors.list[i]] = static_cast<int>(i);
    for (std::size_t index = 0; index < position.size(); ++index) {
        if (position[index] != kNotListed || !used[index]) continue;
        position[index] = nearestListed(bitmap.palette, colors.list, bitmap.palette[index]);
        colors.tooMany = true;
    }
    for (std::size_t index = 0; index < position.size(); ++index) {
        // Palette entries no pixel uses keep 0; they are never looked up.
        if (position[index] != kNotListed)
            colors.indexOf[index] = static_cast<std::uint8_t>(kBaseIndex + position[index]);
    }
    return colors;
}

BitmapLoad loadBitmapForImport(const CKnitgridDoc& doc, const std::filesystem::path& path) {
    if (!doc.hasPicture()) {
        BitmapLoad load;
        load.refusalText = text::kNoNewFile;
        return load;
    }
    return loadBitmapFile(path);
}

// As for an HLY file, reading the bytes is most of the time on a slow disk.
constexpr int kBitmapReadShare = 60;
constexpr int kBitmapRowsShare = 95;

BitmapLoad loadBitmapFile(const std::filesystem::path& path,
                          const common::ProgressMeter& progress) {
    BitmapLoad load;
    Bitmap8ReadResult read =
        readBitmap8(common::readFile(path, kMaxBitmapFileBytes, progress.part(0, kBitmapReadShare)),
                    progress.part(kBitmapReadShare, kBitmapRowsShare));
    if (!read.ok()) {
        load.refusalText = bitmapErrorText(read.error);
        return load;
    }
    BitmapColors colors = countBitmapColors(read.bitmap);
    progress.finish();
    load.loaded = LoadedBitmap{path, std::move(read.bitmap), std::move(colors)};
    return load;
}

std::uint8_t fillIndex(const ColorTable& table) {
    std::uint8_t best = kTuckIndex;
    Color bestValue = 0;
    for (int i = kTuckIndex; i < kColorIndexCount; ++i) {
        Color value = table[static_cast<std::size_t>(i)] & kLow24Bits;
        if (value > bestValue) {
            bestValue = value;
            best = static_cast<std::uint8_t>(i);
        }
    }
    return best;
}

PatternImportResult importPatternBitmap(CKnitgridDoc& doc, const LoadedBitmap& loaded) {
    const BitmapColors& colors = loaded.colors;
    AppState& app = doc.app();
    for (int i = kBaseIndex; i < kColorIndexCount; ++i) {
        int position = i - kBaseIndex;
        app.setColor(
            i, position < colors.count()
                   ? colorOf(loaded.bitmap.palette[colors.list[static_cast<std::size_t>(position)]])
                   : kBlankColor);
    }
    doc.m_colorCount = static_cast<std::int16_t>(colors.count());
    copyIntoLayer(doc, doc.m_pattern, loaded.bitmap, colors.indexOf, fillIndex(app.colorTable()));
    takeOverPath(doc, loaded.path);
    doc.m_activeLayer = kPatternLayer;
    doc.RefreshColorBar();
    doc.UpdateAllViews();
    return {colors.tooMany};
}

RubberOffer offerRubberImport(LoadedBitmap loaded) {
    RubberOffer offer;
    if (loaded.colors.count() > kRubberBitmapMaxColors || loaded.colors.tooMany) {
        offer.refusalText = text::kRubberTooManyColors;
        return offer;
    }
    for (std::uint8_t index : loaded.colors.list)
        offer.colors.push_back(colorOf(loaded.bitmap.palette[index]));
    offer.loaded = std::move(loaded);
    return offer;
}

void importRubberBitmap(CKnitgridDoc& doc, const LoadedBitmap& loaded, int chosen) {
    auto marked = static_cast<std::uint8_t>(kBaseIndex + chosen);
    std::array<std::uint8_t, kBitmapPaletteSize> rubberOf{};
    for (std::size_t index = 0; index < rubberOf.size(); ++index)
        rubberOf[index] = loaded.colors.indexOf[index] == marked ? kRubberIndex : kBaseIndex;
    copyIntoLayer(doc, doc.m_rubber, loaded.bitmap, rubberOf, kBaseIndex);
    takeOverPath(doc, loaded.path);
    doc.m_activeLayer = kRubberLayer;
    doc.UpdateAllViews();
}

}  // namespace knitgrid
