#pragma once

#include <QStringList>
#include <filesystem>

namespace chain {

// The chain editor's application object: the machine type read from
// "配置.ini" in the start directory, and the main window run for the whole
// life of the program.
class CChainApp {
  public:
    explicit CChainApp(std::filesystem::path startDirectory);

    int machineType() const { return m_machineType; }
    const std::filesystem::path& startDirectory() const { return m_startDirectory; }

    // Runs the main window until it closes, after opening `files` (named on
    // the command line) in it; returns the program's exit code.
    int run(const QStringList& files = {});

  private:
    std::filesystem::path m_startDirectory;
    int m_machineType;
};

}  // namespace chain
