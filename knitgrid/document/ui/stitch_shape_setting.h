#pragma once

namespace knitgrid {

// The shape of a knitted stitch, its height over its width, as the user's
// machine and yarn knit it. One stored setting serves every window that
// draws or scales by it: the sock preview and the picture import.
// `fallback` when nothing usable is stored.
double storedStitchShape(double fallback);
void storeStitchShape(double heightOverWidth);

}  // namespace knitgrid
