/*
 * Composes the coloured stitch pixels that the fabric and the tube are copied from. A cell's yarn
 * and marks become a key, lookOf gives each new key the next id, and makeTile appends its pixels,
 * so that id, key, flat tile and shaded set share one index. Shaded copies are made from the flat
 * tile on first request. New colours rebuild the tiles in id order, which keeps ids valid but not
 * the pixel addresses handed out before.
 */
#include "knitgrid/preview/stitch_tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace knitgrid::preview {
namespace {

// Look ids count up from 0, so 0 cannot mark an entry that is still unset.
constexpr std::uint32_t kNoLook = 0xFFFFFFFFu;
constexpr Pixel kTileUnder = view::pixelRgb(0, 0, 0);

// A cell's look as one number: yarn, rubber mark, combo mark.
std::uint32_t lookKey(std::uint8_t yarn, std::uint8_t rubber, std::uint8_t combo) {
    // Yarn 5 with rubber 2 and combo 0 gives 5 + 2 × 256 = 517. One byte for each part keeps
    // different cells from sharing a key.
    return std::uint32_t{yarn} | std::uint32_t{rubber} << 8 | std::uint32_t{combo} << 16;
}

// Blends over what the tile already holds, so the order of calls decides which shape lies on top.
// The shape must not have more pixels than the tile.
void overlay(Pixel* tile, const std::vector<picture::ShadedPixel>& shape, Pixel yarn) {
    for (std::size_t i = 0; i < shape.size(); ++i)
        tile[i] = picture::shadedPixel(yarn, shape[i], tile[i]);
}

// The light on the tube: mostly from the viewer, a little from the left, so
// the left side shines and the right one falls into shade before the edge.
struct Shading {
    double gain;
    double shine;  // added to every channel, 0 .. 255
};

Shading shadingOfLevel(int level) {
    constexpr double kLightFromLeft = -0.35;  // radians
    constexpr double kAmbient = 0.12;
    constexpr double kDiffuse = 1.0;
    constexpr double kShine = 38;
    constexpr double kShineExponent = 18;
    double phi = (level + 0.5) / kShadeLevels * std::numbers::pi - std::numbers::pi / 2;
    double facing = std::max(0.0, std::cos(phi - kLightFromLeft));
    double shine = std::pow(std::max(0.0, std::cos(phi - kLightFromLeft / 2)), kShineExponent);
    return {kAmbient + kDiffuse * facing, kShine * shine};
}

Pixel shade(Pixel p, const Shading& s) {
    Pixel out = view::kOpaque;
    for (int shift : {16, 8, 0}) {
        double c = static_cast<double>((p >> shift) & 0xFFu) * s.gain + s.shine;
        // The gain can reach 1.12, which takes a channel of 255 to about 286 even before the
        // shine; unclamped it would spill into the next channel.
        out |= static_cast<Pixel>(std::clamp(std::lround(c), 0L, 255L)) << shift;
    }
    return out;
}

}  // namespace

StitchSize stitchSizeFor(int width, double ratio) {
    return {width, std::max(1, static_cast<int>(std::lround(width * ratio)))};
}

// phi 0 gives level 32. The right edge, π/2, works out as 64 and is brought back to 63, the last
// band.
int shadeLevelOf(double phi) {
    int level = static_cast<int>(
        std::floor((phi + std::numbers::pi / 2) / std::numbers::pi * kShadeLevels));
    return std::clamp(level, 0, kShadeLevels - 1);
}

StitchTiles::StitchTiles(StitchSize size)
    : m_size(size), m_shapes(picture::makeStitchShapes(size.width, size.height)) {
    m_palette.fill(view::toPixel(kBlankColor));
    m_plainLook.fill(kNoLook);
}

bool StitchTiles::setColours(const ColorTable& table) {
    std::array<Pixel, 256> palette;
    palette.fill(view::toPixel(kBlankColor));
    for (std::size_t i = 0; i < table.size(); ++i)
        palette[i] = view::toPixel(table[i]);
    if (palette == m_palette) return false;
    // Must be in place before makeTile runs, which reads its colours from here.
    m_palette = palette;
    // Every tile again in the new colours, under the same ids.
    m_flat.clear();
    // m_keys is in id order, so each tile lands again at id × tilePixels(), where flat() looks for
    // it.
    for (std::uint32_t key : m_keys)
        makeTile(key);
    for (auto& levels : m_shaded)
        levels.clear();
    return true;
}

// The three containers grow together; adding to one alone would shift every later look.
std::uint32_t StitchTiles::lookOf(std::uint32_t key) {
    auto [it, added] = m_lookOfKey.try_emplace(key, static_cast<std::uint32_t>(m_keys.size()));
    if (added) {
        m_keys.push_back(key);
        m_shaded.emplace_back();
        makeTile(key);
    }
    return it->second;
}

void StitchTiles::makeTile(std::uint32_t key) {
    const auto yarn = static_cast<std::uint8_t>(key);
    const auto rubber = static_cast<std::uint8_t>(key >> 8);
    const auto combo = static_cast<std::uint8_t>(key >> 16);
    const std::size_t at = m_flat.size();
    m_flat.resize(at + tilePixels(), kTileUnder);
    // Taken after the resize, which may move the earlier tiles.
    Pixel* tile = m_flat.data() + at;
    overlay(tile, yarn == kTuckIndex ? m_shapes.tuck : m_shapes.stitch, m_palette[yarn]);
    if (rubber != kBaseIndex) {
        // The shadow goes on before the rubber mark so that it darkens the yarn and not the mark
        // itself; the combo mark comes last, on top of both.
        overlay(tile, m_shapes.rubberShadow, kTileUnder);
        overlay(tile, m_shapes.rubber, m_palette[rubber]);
    }
    if (combo != kBaseIndex) overlay(tile, m_shapes.combo, m_palette[combo]);
}

void StitchTiles::rowLooks(const CKnitgridDoc& doc, int row, std::vector<std::uint32_t>& looks) {
    looks.resize(static_cast<std::size_t>(doc.m_width));
    const std::size_t first = doc.cellIndex(row, 0);
    const std::uint8_t* yarns = doc.m_pattern.data() + first;
    const std::uint8_t* rubbers = doc.m_rubber.data() + first;
    const std::uint8_t* combos = doc.m_combo.data() + first;
    for (std::size_t c = 0; c < looks.size(); ++c) {
        if (rubbers[c] == kBaseIndex && combos[c] == kBaseIndex) {
            // Remembers the id by yarn and so spares a hash lookup for each unmarked cell. The
            // entries outlast a colour change because ids do.
            std::uint32_t& plain = m_plainLook[yarns[c]];
            if (plain == kNoLook) plain = lookOf(lookKey(yarns[c], kBaseIndex, kBaseIndex));
            looks[c] = plain;
        } else {
            looks[c] = lookOf(lookKey(yarns[c], rubbers[c], combos[c]));
        }
    }
}

const Pixel* StitchTiles::shaded(std::uint32_t look) {
    std::vector<Pixel>& levels = m_shaded[look];
    // Filled once for each look and colour table; setColours empties it again.
    if (levels.empty()) {
        const Pixel* tile = flat(look);
        levels.resize(tilePixels() * kShadeLevels);
        for (int level = 0; level < kShadeLevels; ++level) {
            Shading s = shadingOfLevel(level);
            Pixel* out = levels.data() + tilePixels() * static_cast<std::size_t>(level);
            for (std::size_t i = 0; i < tilePixels(); ++i)
                out[i] = shade(tile[i], s);
        }
    }
    return levels.data();
}

}  // namespace knitgrid::preview
