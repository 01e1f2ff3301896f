// knittool chain …: chain programs from the command line, through the same
// operations the chain editor's menu runs.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "chain/model/chain_program.h"
#include "chain/model/file_session.h"
#include "chain/model/mode_file.h"
#include "tools/knittool/chain_info.h"
#include "tools/knittool/cli.h"

namespace knittool {
namespace {

using chain::ChainProgram;
using chain::FileKind;
using chain::FileSession;

// "Open...": the file must be of `expected` kind (by its name) and good.
void openAs(FileSession& session, ChainProgram& program, const std::filesystem::path& path,
            std::initializer_list<FileKind> expected, const char* what) {
    // The name alone decides the kind, so a file with the wrong extension is refused before it is
    // opened.
    const auto kind = chain::fileKindFromName(path.filename().string());
    if (!kind || std::find(expected.begin(), expected.end(), *kind) == expected.end()) {
        throw std::runtime_error(path.string() + ": not " + what);
    }
    session.openChooserConfirmed();
    // open() reports a bad file in result.error; throwing here stops the command before it writes
    // its output.
    const FileSession::OpenResult result = session.open(path, program);
    if (!result.error.empty()) throw std::runtime_error(result.error);
}

// "Save...": the whole program as a catalogue.
void saveCatalogue(const FileSession& session, const ChainProgram& program,
                   const std::filesystem::path& out) {
    // Every status other than Saved becomes an exception, so a command returns kExitOk only after
    // the catalogue has been written.
    const FileSession::SaveResult result = session.saveCatalogue(out, program);
    if (result.status != FileSession::SaveStatus::Saved) {
        throw std::runtime_error(out.string() + ": " + result.error);
    }
}

// Builds a catalogue from three partial files. The only positional argument is the output; the
// inputs are named by options, all of them required.
int assemble(const std::vector<std::string>& args) {
    Arguments a(args, {"--cha", "--cfs", "--set"}, {});
    a.expectPositional(1);
    const auto cha = a.option("--cha");
    const auto cfs = a.option("--cfs");
    const auto set = a.option("--set");
    if (!cha || !cfs || !set) throw UsageError("assemble needs --cha, --cfs and --set");
    // Comes before the first open, so a refusal leaves all files as they were. It ends as a
    // runtime error, not as a usage error.
    refuseOutputOverInput(a.positional()[0], {*cha, *cfs, *set});
    FileSession session;
    ChainProgram program;
    // One session and one program go through all three calls, so the parts collect in the program
    // that is then saved.
    openAs(session, program, *cha, {FileKind::Chain}, "a chain file (.cha)");
    openAs(session, program, *cfs, {FileKind::Action}, "an action file (.cfs)");
    openAs(session, program, *set, {FileKind::Settings}, "a settings file (.set)");
    saveCatalogue(session, program, a.positional()[0]);
    return kExitOk;
}

// Writes the mode file of a program. It needs only the steps' source, so a plain chain file is
// accepted as well as a catalogue.
int mode(const std::vector<std::string>& args) {
    Arguments a(args, {}, {});
    a.expectPositional(2);
    refuseOutputOverInput(a.positional()[1], {a.positional()[0]});
    FileSession session;
    ChainProgram program;
    openAs(session, program, a.positional()[0], {FileKind::Catalogue, FileKind::Chain},
           "a catalogue or chain file (.cat, .cha)");
    chain::saveModeFile(a.positional()[1], program);
    return kExitOk;
}

int rescale(const std::vector<std::string>& args) {
    Arguments a(args, {"--needles"}, {"--with-steps"});
    a.expectPositional(2);
    // The nullopt fallback makes --needles mandatory, and a value outside the model's limits is a
    // usage error before any file is touched.
    const int needles =
        a.intOption("--needles", chain::kMinTotalNeedles, chain::kMaxTotalNeedles, std::nullopt);
    refuseOutputOverInput(a.positional()[1], {a.positional()[0]});
    FileSession session;
    ChainProgram program;
    openAs(session, program, a.positional()[0], {FileKind::Catalogue}, "a catalogue file (.cat)");
    // Kept before totalNeedles is overwritten, because rescaleNeedles needs both the old and the
    // new count. If they are equal nothing is rescaled, but the output is still written.
    const int oldCount = program.totalNeedles;
    if (needles != oldCount) {
        program.totalNeedles = needles;
        program.rescaleNeedles(oldCount, needles, a.flag("--with-steps"));
    }
    saveCatalogue(session, program, a.positional()[1]);
    return kExitOk;
}

int info(const std::vector<std::string>& args) {
    Arguments a(args, {}, {"--json"});
    a.expectPositional(1);
    // The whole tree is built before printing starts, so a damaged file gives an error and no
    // half-printed dump.
    const InfoNode node = chainFileInfo(a.positional()[0]);
    if (a.flag("--json")) {
        node.printJson(std::cout);
        std::cout << "\n";
    } else {
        node.printText(std::cout);
    }
    return kExitOk;
}

}  // namespace

int runChainCommand(const std::vector<std::string>& args) {
    // Must come first: front() and begin() + 1 below need at least one element.
    if (args.empty()) throw UsageError("chain needs a command");
    // Drops the command's own name, which Arguments would otherwise count as a positional
    // argument.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args.front() == "assemble") return assemble(rest);
    if (args.front() == "mode") return mode(rest);
    if (args.front() == "rescale") return rescale(rest);
    if (args.front() == "info") return info(rest);
    throw UsageError("unknown chain command '" + args.front() + "'");
}

}  // namespace knittool
