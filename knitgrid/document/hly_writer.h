#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/file_io.h"

namespace knitgrid {

class CKnitgridDoc;

// Rebuilds the writer's work data in the document from the layers and the
// colour table: slot map, stitch codes with their marks, control cells and
// bytes, checksum 2, slot total, and the spacing rule's verdict in
// m_spacingOk.
void prepareHlyWorkData(CKnitgridDoc& doc);

// The HLY file of a prepared document (checksum 2 is taken from its work
// data), both checksums included, handed to
// `sink` in file order and in blocks. `pathBytes` is the file's own path; its
// first 14 bytes go into the header.
void writeHly(const CKnitgridDoc& doc, std::string_view pathBytes, const common::ByteSink& sink);

// The same file as one image in memory.
std::vector<std::uint8_t> buildHlyImage(const CKnitgridDoc& doc, std::string_view pathBytes);

// The rows where two different colours of one feeder group stand fewer than
// twelve columns apart (the machine cannot switch yarn that fast).
std::vector<int> spacingViolationRows(const CKnitgridDoc& doc);

}  // namespace knitgrid
