#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/progress.h"
#include "knitgrid/document/bitmap8.h"
#include "knitgrid/document/color_config.h"
#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/picture_colours.h"
#include "knitgrid/picture/picture_decode.h"
#include "knitgrid/picture/picture_scale.h"

namespace knitgrid::picture {

// The needle counts a sock machine usually has, offered as target widths.
constexpr std::array<int, 10> kNeedlePresets = {84, 96, 108, 120, 132, 144, 156, 168, 180, 200};

// Where an open pattern takes the picture: its top-left cell goes to the
// view's top-left visible cell.
struct PlaceTarget {
    int row = 0;
    int column = 0;
    int patternWidth = 0;
    int patternHeight = 0;
};

// The Import Picture dialog's state and rules, without a window: the target
// grid, the stitch shape, the colours and their merges and feeders, and a
// preview that follows every change. The preview is reduced from the picture
// scaled to the grid, or, for a grid beyond kPreviewPixels, from a copy of at
// most that many cells; the result (on OK) is reduced from the full grid and
// takes the merges and feeders of the preview colour nearest to each of its
// colours.
//
// A window computes the preview off its thread: previewJob() names the work
// for the present settings, the job runs anywhere, and installPreview() takes
// its result only when no setting changed since (an older job's result is
// dropped). preview() does the same at once, on the caller's thread.
class ImportPictureModel {
  public:
    ImportPictureModel(RgbaPicture picture, int machineType, std::optional<PlaceTarget> place);

    const RgbaPicture& picture() const { return *m_picture; }
    int machineType() const { return m_machineType; }

    // Target size: a preset of needles (courses following), the picture's
    // own size, or needles and courses typed in (the other following while
    // the proportions are kept).
    void setPictureSize();
    void setNeedles(int needles);
    void setCourses(int courses);
    void setKeepProportions(bool keep);
    bool keepsProportions() const { return m_keepProportions; }
    bool isPictureSize() const { return m_pictureSize; }
    void setStitchRatio(StitchRatio ratio);
    StitchRatio stitchRatio() const { return m_ratio; }
    GridSize grid() const { return m_grid; }

    void setReduceOptions(const ReduceOptions& options);
    const ReduceOptions& reduceOptions() const { return m_reduce; }

    // New pattern, or into the open one (only when there is one).
    bool canPlace() const { return m_place.has_value(); }
    void setPlaceIntoPattern(bool place) { m_placeInto = place && canPlace(); }
    bool placesIntoPattern() const { return m_placeInto; }
    const std::optional<PlaceTarget>& placeTarget() const { return m_place; }
    // Whether the picture reaches past the open pattern's right or bottom.
    bool placedPictureIsCut() const;
    // Whether a pattern can have the grid's size: a larger one would take
    // the memory of the picture scaled to it before being refused.
    bool gridFits() const;

    // The preview's colours, after merges; swatch i is palette entry i.
    // Computed here when a setting changed since the last one.
    const Bitmap8& preview();
    // The preview as last computed, whether or not a setting changed since.
    const Bitmap8& shownPreview() const { return m_preview; }
    bool previewIsCurrent() const { return !m_stale; }
    // Counts the changes of the settings; a job carries the count it was
    // made at.
    std::uint64_t generation() const { return m_generation; }
    // The preview's work for the present settings. It owns what it reads,
    // so it may run on another thread while the model changes.
    struct PreviewJob {
        std::shared_ptr<const RgbaPicture> picture;
        GridSize shown;  // the grid, or a copy of it of at most kPreviewPixels cells
        ReduceOptions reduce;
        std::uint64_t generation = 0;
        // Scales and reduces; Cancelled when the meter asks to stop.
        Bitmap8 run(const common::ProgressMeter& progress = {}) const;
    };
    PreviewJob previewJob() const;
    // Takes a job's result when the settings are still those of its
    // generation (merges and feeders start again); false drops it.
    bool installPreview(std::uint64_t generation, Bitmap8 reduced);
    // Swatch `drop` merges into swatch `keep` (the one clicked first).
    void mergeSwatches(int keep, int drop);
    // Feeder slot of a swatch (kNoSlot for none); slots the machine type
    // does not show are refused (false).
    bool setSwatchSlot(int swatch, int slot);
    int swatchSlot(int swatch) const;
    const FeederAssignment& swatchSlots() const { return m_slots; }

    // The whole grid reduced as the preview shows it, merged and with the
    // feeders of the preview's colours. Needs a current preview. The
    // reduction moves `progress` on; Cancelled when it asks to stop.
    struct Result {
        Bitmap8 reduced;
        FeederAssignment feeders;
    };
    Result result(const common::ProgressMeter& progress = {}) const;

  private:
    void followProportions(bool fromNeedles);
    void invalidate();  // a new reduction: merges and feeders start again
    RgbaPicture scaledTo(const GridSize& grid) const;

    std::shared_ptr<const RgbaPicture> m_picture;  // flattened; shared with running jobs
    int m_machineType;
    std::optional<PlaceTarget> m_place;
    bool m_placeInto = false;
    bool m_pictureSize = true;
    bool m_keepProportions = true;
    StitchRatio m_ratio;
    GridSize m_grid;
    ReduceOptions m_reduce;

    bool m_stale = true;
    std::uint64_t m_generation = 0;
    Bitmap8 m_raw;               // the preview as reduced
    std::vector<int> m_groupOf;  // raw entry → swatch
    Bitmap8 m_preview;           // merged
    FeederAssignment m_slots;    // per swatch
};

}  // namespace knitgrid::picture
