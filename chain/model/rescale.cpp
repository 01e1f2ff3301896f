// Spreading the needle selection and the step needles over a new needle count.
// A track is walked as runs of one value, of repeated pairs, triples or
// quadruples; each run is laid down again at the scaled place, so a regular
// pattern stays regular on the new cylinder.

#include <algorithm>
#include <cstdint>

#include "chain/model/chain_program.h"

namespace chain {
namespace {

using Track = NeedleSelection::Track;

// A track seen through the old needle count. Positions from 256 on do not
// exist in a track: they read as 0 and writes to them are dropped. Writes from
// the new count on are dropped too: a run laid in pairs, triples or quadruples
// may reach past the last needle, and the cylinder has no needle there.
class TrackRescaler {
  public:
    TrackRescaler(const Track& source, int oldCount, int newCount)
        : m_source(source), m_old(oldCount), m_new(newCount) {}

    Track run() {
        int pos = 0;
        while (pos < m_old)
            pos = layDownRunsAt(pos);
        return m_target;
    }

  private:
    std::uint8_t at(int index) const {
        return index >= 0 && index < kTrackLength ? m_source[static_cast<std::size_t>(index)] : 0;
    }
    void set(int index, std::uint8_t value) {
        if (index >= 0 && index < kTrackLength && index < m_new)
            m_target[static_cast<std::size_t>(index)] = value;
    }
    int scaled(int index) const { return index * m_new / m_old; }

    // The number of consecutive entries equal to the one at `pos`.
    int singleRun(int pos) const {
        int r = pos;
        while (r < m_old && at(r) == at(pos))
            ++r;
        return r - pos;
    }

    // How often the group of `width` entries at `pos` repeats; a group that
    // runs past the old count counts whatever it holds.
    int groupRun(int pos, int width) const {
        int count = 0;
        for (int r = pos; r < m_old; r += width) {
            bool same = true;
            for (int i = 0; i < width; ++i)
                same = same && at(r + i) == at(pos + i);
            if (!same && r + width - 1 < m_old) break;
            ++count;
        }
        return count;
    }

    void layGroups(int pos, int width, int count) {
        for (int x = scaled(pos); x < scaled(pos + width * count); x += width) {
            for (int i = 0; i < width; ++i)
                set(x + i, at(pos + i));
        }
    }

    // Pairs keep the parity of their needles: a pair that starts on an odd
    // needle is laid so that its first value stays on odd needles.
    void layPairs(int pos, int count) {
        const int start = scaled(pos);
        const int end = scaled(pos + 2 * count);
        if (pos % 2 != start % 2) {
            set(start, at(pos + 1));
            for (int x = start; x < end; x += 2) {
                set(x + 1, at(pos));
                set(x + 2, at(pos + 1));
            }
        } else {
            for (int x = start; x < end; x += 2) {
                set(x, at(pos));
                set(x + 1, at(pos + 1));
            }
        }
    }

    // Lays down the longest run found at `pos` and returns the next position.
    int layDownRunsAt(int pos) {
        const int m = singleRun(pos);
        const int l = groupRun(pos, 2);
        const int k = groupRun(pos, 3);
        const int j = groupRun(pos, 4);
        const int best = std::max(m > l ? m : l, k > j ? k : j);
        if (best == m) {
            for (int x = scaled(pos); x < scaled(pos + m); ++x)
                set(x, at(pos));
            pos += m;
        }
        if (best == l) {
            layPairs(pos, l);
            pos += 2 * l;
        }
        if (best == k) {
            layGroups(pos, 3, k);
            pos += 3 * k;
        }
        if (best == j) {
            layGroups(pos, 4, j);
            pos += 4 * j;
        }
        return pos;
    }

    const Track& m_source;
    const int m_old;
    const int m_new;
    Track m_target{};
};

// Scales one needle; returns false when it had to be held at kMaxNeedle.
bool rescaleNeedle(std::uint16_t& needle, int oldCount, int newCount) {
    if (needle == kLinkedValue) return true;
    const long long scaled = static_cast<long long>(needle) * newCount / oldCount;
    needle = static_cast<std::uint16_t>(std::min<long long>(scaled, kMaxNeedle));
    return scaled <= kMaxNeedle;
}

// Scales every needle of a step; returns false when one was held.
bool rescaleStep(ChainStep& step, int oldCount, int newCount) {
    bool allFit = true;
    for (YarnSetting& feeder : step.feeders)
        allFit = rescaleNeedle(feeder.needle, oldCount, newCount) && allFit;
    for (YarnSetting& yarn : step.yarns)
        allFit = rescaleNeedle(yarn.needle, oldCount, newCount) && allFit;
    return allFit;
}

}  // namespace

std::vector<int> ChainProgram::rescaleNeedles(int oldCount, int newCount, bool stepsFollow) {
    std::vector<int> heldSteps;
    // A count of 0 or less (possible from a damaged file) has nothing to scale from.
    if (oldCount <= 0 || newCount < 0) return heldSteps;
    if (stepsFollow) {
        for (int s = 0; s < stepCount && s < kMaxSteps; ++s) {
            if (!rescaleStep(steps[static_cast<std::size_t>(s)], oldCount, newCount))
                heldSteps.push_back(s);
        }
    }
    for (Track& track : needleSelection.tracks)
        track = TrackRescaler(track, oldCount, newCount).run();
    return heldSteps;
}

}  // namespace chain
