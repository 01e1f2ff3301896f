/*
 * Turns a picture and the user's settings into a palette picture for a knitting pattern. A change
 * of size, stitch shape or colours marks the preview stale and raises the generation. previewJob()
 * then copies the settings, run() scales and reduces, and installPreview() accepts the outcome if
 * the generation still matches. The raw reduction is kept beside the merged one, with a map from
 * raw entries to swatches; result() sends the colours of the full grid through that map.
 */
#include "knitgrid/picture/import_picture_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/picture/picture_preview.h"

namespace knitgrid::picture {
namespace {

int squaredDistance(const PaletteEntry& a, const PaletteEntry& b) {
    auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(a.red, b.red) + d(a.green, b.green) + d(a.blue, b.blue);
}

// A tie goes to the lower index, as the comparison is strict. An empty palette gives 0, which
// indexes nothing, so result() tests for that case before calling.
int nearestEntry(const std::vector<PaletteEntry>& palette, const PaletteEntry& colour) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int distance = squaredDistance(palette[i], colour);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The reduced picture with its entries joined into groups: entry i becomes
// group groupOf[i], and each group takes the colour of its entry nearest to
// the group's own colour in `wanted`, the swatch the user kept.
Bitmap8 grouped(const Bitmap8& raw, const std::vector<int>& groupOf,
                const std::vector<PaletteEntry>& wanted) {
    Bitmap8 out = raw;
    const std::size_t groups = wanted.size();
    out.palette.assign(groups, PaletteEntry{});
    std::vector<int> bestDistance(groups, std::numeric_limits<int>::max());
    for (std::size_t i = 0; i < raw.palette.size(); ++i) {
        auto g = static_cast<std::size_t>(groupOf[i]);
        const int distance = squaredDistance(raw.palette[i], wanted[g]);
        if (distance >= bestDistance[g]) continue;
        bestDistance[g] = distance;
        out.palette[g] = raw.palette[i];
    }
    // Pixels are palette indexes, so each must lie within `groupOf`, and group numbers must fit in
    // a byte.
    for (std::uint8_t& pixel : out.pixels)
        pixel = static_cast<std::uint8_t>(groupOf[pixel]);
    return out;
}

}  // namespace

ImportPictureModel::ImportPictureModel(RgbaPicture picture, int machineType,
                                       std::optional<PlaceTarget> place)
    : m_picture(std::make_shared<const RgbaPicture>(flattenTransparency(picture))),
      m_machineType(machineType),
      m_place(place) {
    // The picture's own size is not clamped to kMaxSide as typed sizes are; gridFits() tells
    // whether a pattern can have it.
    m_grid = {m_picture->width, m_picture->height};
    m_reduce.colours = std::min(m_reduce.colours, machineColourLimit(machineType));
}

// Raising the count makes installPreview() refuse jobs made earlier. The old preview stays
// readable until a new one is installed.
void ImportPictureModel::invalidate() {
    m_stale = true;
    ++m_generation;
}

void ImportPictureModel::setPictureSize() {
    m_pictureSize = true;
    m_grid = {m_picture->width, m_picture->height};
    invalidate();
}

// The side just set leads and the other is worked out from it, the picture's shape and the stitch
// ratio. With proportions off the grid stays as it is.
void ImportPictureModel::followProportions(bool fromNeedles) {
    if (!m_keepProportions) return;
    m_grid = fromNeedles ? targetGridSize(m_picture->width, m_picture->height, m_grid.needles,
                                          std::nullopt, m_ratio)
                         : targetGridSize(m_picture->width, m_picture->height, std::nullopt,
                                          m_grid.courses, m_ratio);
}

void ImportPictureModel::setNeedles(int needles) {
    m_pictureSize = false;
    m_grid.needles = std::clamp(needles, 1, kMaxSide);
    followProportions(true);
    invalidate();
}

void ImportPictureModel::setCourses(int courses) {
    m_pictureSize = false;
    m_grid.courses = std::clamp(courses, 1, kMaxSide);
    followProportions(false);
    invalidate();
}

void ImportPictureModel::setKeepProportions(bool keep) {
    m_keepProportions = keep;
    if (!m_pictureSize) followProportions(true);
    invalidate();
}

void ImportPictureModel::setStitchRatio(StitchRatio ratio) {
    m_ratio = ratio;
    if (!m_pictureSize) followProportions(true);
    invalidate();
}

// No more colours than the machine type has pattern slots for: a colour
// beyond them would be knitted by another feeder.
void ImportPictureModel::setReduceOptions(const ReduceOptions& options) {
    m_reduce = options;
    m_reduce.colours = std::min(m_reduce.colours, machineColourLimit(m_machineType));
    invalidate();
}

bool ImportPictureModel::placedPictureIsCut() const {
    if (!m_placeInto || !m_place) return false;
    // Touching the edge is not a cut: in a pattern 200 wide, 120 needles from column 80 end at 200
    // and fit, from column 81 they do not.
    return m_place->column + m_grid.needles > m_place->patternWidth ||
           m_place->row + m_grid.courses > m_place->patternHeight;
}

bool ImportPictureModel::gridFits() const {
    return checkGridSize(m_grid.needles, m_grid.courses) == SizeCheck::Ok;
}

RgbaPicture ImportPictureModel::scaledTo(const GridSize& grid) const {
    return scalePicture(*m_picture, grid.needles, grid.courses);
}

ImportPictureModel::PreviewJob ImportPictureModel::previewJob() const {
    // A grid beyond the preview's size is previewed from a smaller copy of
    // the same proportions.
    GridSize shown = m_grid;
    const double cells = static_cast<double>(shown.needles) * shown.courses;
    if (cells > static_cast<double>(kPreviewPixels)) {
        // Both sides shrink by this factor, so the cell count shrinks by its square: at four times
        // the limit the factor is 0.5. The floor of 1 below keeps a very narrow grid from losing a
        // side.
        const double scale = std::sqrt(static_cast<double>(kPreviewPixels) / cells);
        shown.needles = std::max(1, static_cast<int>(shown.needles * scale));
        shown.courses = std::max(1, static_cast<int>(shown.courses * scale));
    }
    return {m_picture, shown, m_reduce, m_generation};
}

// Scaling reads every pixel of the picture once; the reduction works on the
// small copy.
constexpr int kPreviewScaleShare = 30;

Bitmap8 ImportPictureModel::PreviewJob::run(const common::ProgressMeter& progress) const {
    progress.check();
    RgbaPicture scaled = scalePicture(*picture, shown.needles, shown.courses);
    progress.part(0, kPreviewScaleShare).finish();
    return reducePicture(scaled, reduce, progress.part(kPreviewScaleShare, 100));
}

bool ImportPictureModel::installPreview(std::uint64_t generation, Bitmap8 reduced) {
    if (generation != m_generation) return false;
    m_raw = std::move(reduced);
    m_groupOf.resize(m_raw.palette.size());
    for (std::size_t i = 0; i < m_groupOf.size(); ++i)
        m_groupOf[i] = static_cast<int>(i);
    m_slots.assign(m_raw.palette.size(), kNoSlot);
    m_preview = m_raw;
    m_stale = false;
    return true;
}

const Bitmap8& ImportPictureModel::preview() {
    if (m_stale) installPreview(m_generation, previewJob().run());
    return m_preview;
}

void ImportPictureModel::mergeSwatches(int keep, int drop) {
    // Comes before the checks: a stale preview is recomputed here, which can change the number of
    // swatches and resets the map.
    preview();
    const int groups = static_cast<int>(m_preview.palette.size());
    if (keep == drop || keep < 0 || drop < 0 || keep >= groups || drop >= groups) return;
    for (int& g : m_groupOf) {
        // Closes the gap in the numbering, and the order of the two tests matters. With keep 3 and
        // drop 1, an entry of group 1 first becomes 3, then 2, which is where group 3 itself
        // moves; group 2 becomes 1 and group 0 stays.
        if (g == drop) g = keep;
        if (g > drop) --g;
    }
    m_slots.erase(m_slots.begin() + drop);
    // The merged swatch keeps the colour of the one kept.
    std::vector<PaletteEntry> colours = m_preview.palette;
    colours.erase(colours.begin() + drop);
    m_preview = grouped(m_raw, m_groupOf, colours);
}

bool ImportPictureModel::setSwatchSlot(int swatch, int slot) {
    preview();
    if (swatch < 0 || swatch >= static_cast<int>(m_slots.size())) return false;
    if (slot != kNoSlot) {
        const ColorConfigModel shown(m_machineType, 0, {});
        if (slot < 0 || slot >= ColorConfigModel::kSlotCount || !shown.slotShown(slot))
            return false;
    }
    m_slots[static_cast<std::size_t>(swatch)] = slot;
    return true;
}

// Does not refresh a stale preview, so the answer belongs to the swatches last computed; an index
// out of range gives kNoSlot.
int ImportPictureModel::swatchSlot(int swatch) const {
    return swatch >= 0 && swatch < static_cast<int>(m_slots.size())
               ? m_slots[static_cast<std::size_t>(swatch)]
               : kNoSlot;
}

// Scaling the picture to the whole grid, then reducing it.
constexpr int kResultScaleShare = 15;

ImportPictureModel::Result ImportPictureModel::result(const common::ProgressMeter& progress) const {
    Result out;
    progress.check();
    RgbaPicture scaled = scaledTo(m_grid);
    progress.part(0, kResultScaleShare).finish();
    Bitmap8 full = reducePicture(scaled, m_reduce, progress.part(kResultScaleShare, 100));
    // Each colour of the full reduction joins the swatch of the nearest
    // colour the preview had before its merges.
    const int swatches = static_cast<int>(m_preview.palette.size());
    // If a full colour is nearest to raw entry 5, and entry 5 was merged into swatch 2, its pixels
    // become swatch 2. Matching against the raw palette lets colours near a dropped swatch follow
    // its merge.
    std::vector<int> groupOf(full.palette.size(), 0);
    for (std::size_t i = 0; i < full.palette.size(); ++i)
        groupOf[i] =
            m_raw.palette.empty()
                ? 0
                : m_groupOf[static_cast<std::size_t>(nearestEntry(m_raw.palette, full.palette[i]))];
    std::vector<PaletteEntry> colours = m_preview.palette;
    // Group 0 must exist even for an empty preview, since all colours are then sent there.
    colours.resize(static_cast<std::size_t>(std::max(1, swatches)));
    out.reduced = grouped(full, groupOf, colours);
    // A swatch no colour of the full picture came to stays an unused entry
    // at its place, so that the feeders keep their order; it is dropped here.
    std::vector<bool> used(out.reduced.palette.size(), false);
    for (std::uint8_t p : out.reduced.pixels)
        used[p] = true;
    out.feeders = m_slots;
    out.feeders.resize(out.reduced.palette.size(), kNoSlot);
    // Runs downwards so that an erasure leaves the indexes still to be visited valid. Without
    // entry 1 of 4, pixels 2 and 3 become 1 and 2; no pixel holds 1, as it was unused.
    for (int g = static_cast<int>(used.size()) - 1; g >= 0; --g) {
        if (used[static_cast<std::size_t>(g)]) continue;
        out.reduced.palette.erase(out.reduced.palette.begin() + g);
        out.feeders.erase(out.feeders.begin() + g);
        for (std::uint8_t& p : out.reduced.pixels)
            if (p > g) --p;
    }
    return out;
}

}  // namespace knitgrid::picture
