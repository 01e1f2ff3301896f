#pragma once

#include <filesystem>

namespace knitgrid {
class CKnitgridDoc;
}

namespace knittool {

// Save as HLY to `out` without asking; a refusal or a failed write throws
// (exit status 1), a spacing violation is a warning on stderr.
void saveHlyTo(knitgrid::CKnitgridDoc& doc, const std::filesystem::path& out);

}  // namespace knittool
