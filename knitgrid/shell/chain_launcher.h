#pragma once

#include <QString>
#include <filesystem>

namespace knitgrid {

// Starts the chain editor, the program `chain` in `programDirectory`, as a
// separate process with that directory as its working directory and no
// arguments; no shell is involved and nothing waits for it.
struct ChainStart {
    bool started = false;
    QString program;  // the path tried
};
ChainStart startChainEditor(const std::filesystem::path& programDirectory);

}  // namespace knitgrid
