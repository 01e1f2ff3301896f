#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace knittool {

// Exit statuses of every knittool command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;   // bad input file or failed write: message on stderr, no output
constexpr int kExitUsage = 2;     // wrong arguments: usage text on stderr
constexpr int kExitProblems = 3;  // hly check: the file breaks rules of the machine

// A wrong command line; main prints the message and the usage text, exits 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments of one command: "--name value" options, "--flag" switches and
// positional arguments, in any order.
class Arguments {
  public:
    // `valueOptions` take a value; `flags` do not. Anything else starting with
    // "--" is a usage error.
    Arguments(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
              const std::vector<std::string>& flags);

    std::optional<std::string> option(const std::string& name) const;
    bool flag(const std::string& name) const;
    // An integer option in [min, max]; a missing option gives `fallback`.
    int intOption(const std::string& name, int min, int max, std::optional<int> fallback) const;
    const std::vector<std::string>& positional() const { return m_positional; }
    // Exactly `count` positional arguments, or a usage error.
    void expectPositional(std::size_t count) const;

  private:
    std::vector<std::pair<std::string, std::string>> m_options;
    std::vector<std::string> m_flags;
    std::vector<std::string> m_positional;
};

// A command's output must not be one of its inputs: writing it would destroy
// the input before (or while) it is read. The same file under another name,
// through a symbolic or hard link, counts. Throws std::runtime_error (exit 1).
void refuseOutputOverInput(const std::filesystem::path& out,
                           std::initializer_list<std::filesystem::path> inputs);

// Command groups: args are what follows the group's name.
int runHlyCommand(const std::vector<std::string>& args);
// The bitmap subcommands of hly ("from-bmp", "to-bmp"); nullopt for another name.
std::optional<int> runHlyBitmapCommand(const std::string& name,
                                       const std::vector<std::string>& args);
// The picture subcommands of hly ("from-image", "render"); nullopt for another name.
std::optional<int> runHlyPictureCommand(const std::string& name,
                                        const std::vector<std::string>& args);
// The check subcommand of hly ("check"); nullopt for another name.
std::optional<int> runHlyCheckCommand(const std::string& name,
                                      const std::vector<std::string>& args);
// The knitted sock's picture ("preview"); nullopt for another name.
std::optional<int> runHlyPreviewCommand(const std::string& name,
                                        const std::vector<std::string>& args);
int runChainCommand(const std::vector<std::string>& args);

}  // namespace knittool
