#include "knitgrid/document/ui/stitch_shape_setting.h"

#include <QSettings>

namespace knitgrid {
namespace {

// The key the picture import stored the shape under first, kept so that a
// shape chosen before stays.
const char* const kStitchShapeKey = "picture/stitchHeight";
// Beyond these no knitted stitch goes; a stored value outside is ignored.
constexpr double kLowestShape = 0.1;
constexpr double kHighestShape = 10.0;

}  // namespace

double storedStitchShape(double fallback) {
    bool ok = false;
    const double shape = QSettings().value(kStitchShapeKey).toDouble(&ok);
    return ok && shape >= kLowestShape && shape <= kHighestShape ? shape : fallback;
}

void storeStitchShape(double heightOverWidth) {
    QSettings().setValue(kStitchShapeKey, heightOverWidth);
}

}  // namespace knitgrid
