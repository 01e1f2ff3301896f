/*
 * Sorts a command's words into options, flags and positional arguments and hands them out with
 * checks. The constructor rejects unknown options and options without a value; ranges and counts
 * are checked only when a command asks for them. Those errors are UsageError, while an output that
 * is also an input is a plain runtime_error, so the two end in different exit statuses.
 */
#include "tools/knittool/cli.h"

#include <algorithm>
#include <charconv>

namespace knittool {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& args,
                     const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" marks an option, so "-x" and a bare "--" are positional.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            m_positional.push_back(arg);
        } else if (contains(valueOptions, arg)) {
            if (i + 1 == args.size()) throw UsageError("option " + arg + " needs a value");
            // Takes the next word whatever it looks like. This lets "--angle -45.5" work, but
            // "--needles --with-steps" makes the flag the value.
            m_options.emplace_back(arg, args[++i]);
        } else if (contains(flags, arg)) {
            m_flags.push_back(arg);
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
}

std::optional<std::string> Arguments::option(const std::string& name) const {
    std::optional<std::string> value;
    for (const auto& [key, v] : m_options) {
        if (key == name) value = v;  // the last one given wins
    }
    return value;
}

bool Arguments::flag(const std::string& name) const {
    return contains(m_flags, name);
}

int Arguments::intOption(const std::string& name, int min, int max,
                         std::optional<int> fallback) const {
    auto text = option(name);
    if (!text) {
        if (!fallback) throw UsageError("option " + name + " is required");
        return *fallback;
    }
    int value = 0;
    // from_chars accepts no leading space or plus sign. It stops at the "x" of "12x", which the
    // end test refuses, and reports overflow through ec.
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc{} || end != text->data() + text->size() || value < min || value > max) {
        throw UsageError("option " + name + " takes a whole number from " + std::to_string(min) +
                         " to " + std::to_string(max) + ", not '" + *text + "'");
    }
    return value;
}

// Commands call this before indexing positional(), which has no bounds check of its own.
void Arguments::expectPositional(std::size_t count) const {
    if (m_positional.size() != count) {
        throw UsageError("expected " + std::to_string(count) + " file argument(s), got " +
                         std::to_string(m_positional.size()));
    }
}

void refuseOutputOverInput(const std::filesystem::path& out,
                           std::initializer_list<std::filesystem::path> inputs) {
    for (const std::filesystem::path& input : inputs) {
        std::error_code ec;
        // equivalent() follows links and compares the files themselves; it
        // fails (false) when either does not exist, and then nothing can be
        // overwritten.
        if (std::filesystem::equivalent(out, input, ec) && !ec) {
            throw std::runtime_error(out.string() + ": the output is the input file " +
                                     input.string() + "; choose another output name");
        }
    }
}

}  // namespace knittool
