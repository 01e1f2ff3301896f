#include "knitgrid/view/frame/status_samples.h"

#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid::view {
namespace {

// The largest side a grid may have (signed 16-bit in the files) and the
// largest cycle count a record holds; numbers of the same digit count are as
// wide as these in the fonts used.
constexpr int kWidestSide = 32767;
constexpr int kWidestColumn = 32767 + kControlColumns;
constexpr int kWidestCycles = 65535;
constexpr int kLastColourIndex = 21;

PaneText literal(const char* text, std::vector<int> args = {}) {
    return {false, {0, text}, std::move(args)};
}

}  // namespace

PaneSamples statusPaneSamples() {
    PaneSamples samples;
    samples[0].push_back({false, {text::kFileSize, {}}, {kWidestSide, kWidestSide}});
    samples[1] = {literal(kPositionFormat, {kWidestColumn, kWidestSide}),
                  literal(kSizeFormat, {kWidestColumn, kWidestSide}), literal(kOutsideText)};
    for (int index = 0; index <= kLastColourIndex; ++index) {
        samples[2].push_back({false, feederName(index), {}});
    }
    for (int column = 0; column < kControlColumns; ++column) {
        samples[2].push_back({false, controlColumnName(column), {}});
    }
    samples[3] = {{false, {text::kCycleNum, {}}, {kWidestCycles}},
                  {false, {text::kCycleNumUnknown, {}}, {}}};
    return samples;
}

}  // namespace knitgrid::view
