#pragma once

#include <algorithm>
#include <climits>
#include <vector>

#include "common/progress.h"

namespace knitgrid::testing {

// A progress sink that keeps every percent it is told and asks the work to
// stop at the first report of `stopAt` or more.
struct ProgressRecorder : common::ProgressSink {
    std::vector<int> seen;
    int stopAt = INT_MAX;

    bool progress(int percent) override {
        seen.push_back(percent);
        return percent < stopAt;
    }
    common::ProgressMeter meter() { return common::ProgressMeter(this); }
    bool neverGoesDown() const { return std::is_sorted(seen.begin(), seen.end()); }
    // Reports at or past the stop: the work stopped at the first.
    long reportsPastStop() const {
        return std::count_if(seen.begin(), seen.end(), [this](int p) { return p >= stopAt; });
    }
};

}  // namespace knitgrid::testing
