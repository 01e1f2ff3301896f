#pragma once

#include <cstdlib>

#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::testing {

// A sock as a designer draws it, 120 needles by 250 rows: a ribbed welt with
// rubber, a leg of navy and white stripes whose first sixteen rows the cycle
// table repeats three times, a red heart on the front of the leg (around
// needle 60) with combo spots, a grey heel band with tuck stitches, a
// striped foot and a red toe.
inline void makeSockPattern(CKnitgridDoc& doc) {
    constexpr int kWidth = 120;
    constexpr int kHeight = 250;
    constexpr std::uint8_t kWhite = 3, kRed = 4, kNavy = 12, kGrey = 17, kMaroon = 10;
    doc.NewFile(kWidth, kHeight);
    auto set = [&](int r, int c, std::uint8_t yarn) { doc.m_pattern[doc.cellIndex(r, c)] = yarn; };
    for (int r = 0; r < kHeight; ++r) {
        for (int c = 0; c < kWidth; ++c) {
            std::uint8_t yarn = kNavy;
            if (r < 20) {
                yarn = c % 4 < 2 ? kNavy : kWhite;  // the welt's rib
                doc.m_rubber[doc.cellIndex(r, c)] = kRubberIndex;
            } else if (r < 36) {
                yarn = (r - 20) % 8 < 4 ? kNavy : kWhite;  // the repeated stripes
            } else if (r < 140) {
                yarn = (r - 36) % 26 < 22 ? kNavy : kWhite;
            } else if (r < 176) {
                yarn = kGrey;  // the heel
                if ((r + c) % 6 == 0) yarn = kTuckIndex;
            } else if (r < 230) {
                yarn = (r - 176) % 12 < 8 ? kNavy : kMaroon;
            } else {
                yarn = kMaroon;  // the toe
            }
            set(r, c, yarn);
        }
    }
    // The heart: two lobes over a point, around needle 60 and row 85.
    for (int r = 60; r < 112; ++r) {
        for (int c = 36; c < 84; ++c) {
            const double x = (c - 60) / 22.0;
            const double y = (86 - r) / 22.0;
            const double f = x * x + y * y - 1;
            if (f * f * f - x * x * y * y * y <= 0) {
                set(r, c, kRed);
                if ((r + c) % 9 == 0) doc.m_combo[doc.cellIndex(r, c)] = kComboIndex;
            }
        }
    }
    // Welt once, the first leg stripes three times, the rest of the sock once.
    doc.m_cycleCount = 3;
    doc.m_cycles[0] = {0, 19, 20};
    doc.m_cycles[1] = {20, 35, 48};
    doc.m_cycles[2] = {36, kHeight, kHeight - 36};
}

}  // namespace knitgrid::testing
