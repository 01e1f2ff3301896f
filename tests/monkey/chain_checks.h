#pragma once

#include <QString>
#include <optional>
#include <set>
#include <string>

namespace chain {
class ChainEditor;
struct ChainProgram;
}  // namespace chain

namespace monkey {

// Values outside the editor's ranges that came in with a file: the editor
// keeps what a file holds, so only a value it made itself is a fault.
using Inherited = std::set<std::string>;

// Every out-of-range value of the program, as "what=value" entries.
Inherited outOfRangeValues(const chain::ChainProgram& program);

// The editor's counts and positions, and the program's values within the
// editor's ranges unless they came in with a file (`inherited`).
std::optional<QString> checkChainEditor(const chain::ChainEditor& editor,
                                        const Inherited& inherited);

// The program's catalogue image read back into a fresh program and built
// again gives the same bytes.
std::optional<QString> checkCatalogueReadBack(const chain::ChainProgram& program);

}  // namespace monkey
