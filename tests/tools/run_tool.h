/*
 * Lets a test run the knittool binary at KNITTOOL_PATH through the shell and work in a private
 * temporary folder.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace knittool::testing {

struct ToolRun {
    // Stays -1 if the pipe cannot be opened or the tool dies by a signal, a value no normal exit
    // gives.
    int status = -1;
    std::string out;  // stdout and stderr together
};

// Runs knittool with a shell-quoted argument string.
inline ToolRun runTool(const std::string& arguments) {
    ToolRun run;
    std::string command = std::string("'") + KNITTOOL_PATH + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads to the end before pclose, so the tool cannot block on a full pipe.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// A fresh folder for one test, removed afterwards.
class TempDir {
  public:
    // The process id keeps parallel test runs apart; leftovers under the same name are cleared
    // first.
    explicit TempDir(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace knittool::testing
