// HLY pattern files through the reader the editor uses; what is read and
// written back must read again to the same pattern.

#include <algorithm>
#include <cstdlib>

#include "common/errors.h"
#include "knitgrid/document/hly_reader.h"
#include "knitgrid/document/hly_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace knitgrid;
    HlyContents contents;
    try {
        contents = parseHly(std::span(data, size));
    } catch (const common::FormatError&) {
        return 0;
    }
    AppState app;
    CKnitgridDoc doc(app);
    applyHly(doc, std::move(contents));
    prepareHlyWorkData(doc);
    auto image = buildHlyImage(doc, "fuzz.hly");

    AppState app2;
    CKnitgridDoc again(app2);
    applyHly(again, parseHly(image));
    if (again.m_pattern != doc.m_pattern || again.m_rubber != doc.m_rubber ||
        again.m_combo != doc.m_combo || again.m_machineType != doc.m_machineType ||
        again.m_cycleCount != doc.m_cycleCount || app2.colorTable() != app.colorTable() ||
        !std::equal(doc.m_cycles.begin(), doc.m_cycles.begin() + doc.m_cycleCount,
                    again.m_cycles.begin())) {
        std::abort();
    }
    return 0;
}
