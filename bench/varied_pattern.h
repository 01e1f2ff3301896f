#pragma once

#include <cstdint>

#include "knitgrid/document/knitgrid_doc.h"

namespace bench {

// Fills a new grid with stripes of colours and scattered rubber and combo
// marks, so that every layer-priority branch of the frame composer is taken.
inline void fillVariedPattern(knitgrid::CKnitgridDoc& doc, int width, int height) {
    doc.NewFile(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            std::size_t i = doc.cellIndex(r, c);
            doc.m_pattern[i] = static_cast<std::uint8_t>(3 + (c / 7 + r / 5) % 8);
            if ((c + r) % 11 == 0) doc.m_rubber[i] = 0;
            if ((c * 3 + r) % 13 == 0) doc.m_combo[i] = 1;
        }
    }
}

}  // namespace bench
