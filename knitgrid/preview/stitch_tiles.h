#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/view/frame/frame_buffer.h"
#include "knitgrid/view/frame/knitted_stitch.h"

namespace knitgrid::preview {

using view::Pixel;

// The pixels of one stitch of the preview: width along the course, height
// across it.
struct StitchSize {
    int width = 0;
    int height = 0;
    bool operator==(const StitchSize&) const = default;
};

// Knitted stitches are wider than tall: height = ratio × width by default.
constexpr double kDefaultStitchRatio = 0.8;
constexpr double kMinStitchRatio = 0.4;
constexpr double kMaxStitchRatio = 1.6;
// A stitch of `width` pixels at a height : width ratio (at least 1 pixel tall).
StitchSize stitchSizeFor(int width, double ratio);

// The tube is lit by angle: its surface is cut into this many bands of angle
// from the left edge to the right one, each with its own shading.
constexpr int kShadeLevels = 64;

// The stitches of the preview as ready pixels, one tile per look of a cell
// (its yarn with its rubber and combo marks): the knitted look's shapes in
// the colours of the colour table, composed as the knitted render composes
// them over black. A tile is made the first time a look is met; the tube
// also has each tile at every shading level.
class StitchTiles {
  public:
    explicit StitchTiles(StitchSize size);

    StitchSize size() const { return m_size; }
    // Takes the colours of the colour table; the tiles are made again when
    // they changed. Whether they changed.
    bool setColours(const ColorTable& table);

    // The look ids of the picture cells of one row, column by column.
    void rowLooks(const CKnitgridDoc& doc, int row, std::vector<std::uint32_t>& looks);

    // A look's tile, rows from the top, width × height pixels.
    const Pixel* flat(std::uint32_t look) const { return m_flat.data() + look * tilePixels(); }
    // A look's tiles at every shading level, level after level.
    const Pixel* shaded(std::uint32_t look);
    std::size_t tilePixels() const {
        return static_cast<std::size_t>(m_size.width) * static_cast<std::size_t>(m_size.height);
    }

  private:
    std::uint32_t lookOf(std::uint32_t key);
    void makeTile(std::uint32_t key);

    StitchSize m_size;
    std::array<Pixel, 256> m_palette{};
    picture::StitchShapes m_shapes;
    // Looks of cells without marks by yarn (a quick path for most cells),
    // and every look by its key.
    std::array<std::uint32_t, 256> m_plainLook{};
    std::unordered_map<std::uint32_t, std::uint32_t> m_lookOfKey;
    std::vector<std::uint32_t> m_keys;
    std::vector<Pixel> m_flat;
    std::vector<std::vector<Pixel>> m_shaded;  // by look; empty until asked for
};

// The shading of a tube surface seen at angle phi from the viewer (−π/2 at
// the left edge, π/2 at the right one): which of the kShadeLevels bands.
int shadeLevelOf(double phi);

}  // namespace knitgrid::preview
