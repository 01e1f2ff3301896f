#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid::testing {

// The HLY image of a document as Save writes it.
inline std::vector<std::uint8_t> hlyImage(CKnitgridDoc& doc, const std::string& path = "x.hly") {
    prepareHlyWorkData(doc);
    return buildHlyImage(doc, path);
}

inline int u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}
inline int i16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(u16(b, at));
}

}  // namespace knitgrid::testing
