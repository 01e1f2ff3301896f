// knittool hly check: the machine checks of an HLY pattern file, as the
// pattern editor's Check panel shows them.

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "knitgrid/document/check_texts.h"
#include "knitgrid/document/document_check.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "tools/knittool/cli.h"

namespace knittool {
namespace {

using namespace knitgrid;

// Adds the quotes but escapes nothing, so it suits only names without quotes, backslashes or
// control characters.
std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// One entry of the JSON list: its fields in a fixed order per kind.
std::string jsonEntry(const Problem& p) {
    // The kind always comes first, so each later field can start with a comma. The object stays
    // open until the return adds the closing brace.
    std::string out = "{\"kind\": " + quoted(kindName(p.kind));
    // Writes the value as it stands: numbers go in through number(), strings must already have
    // passed through quoted().
    auto field = [&out](const char* name, const std::string& value) {
        out += ", \"";
        out += name;
        out += "\": " + value;
    };
    auto number = [](int value) { return std::to_string(value); };
    switch (p.kind) {
        case CheckKind::Spacing:
            field("row", number(p.row));
            field("first", number(p.from));
            field("second", number(p.to));
            // Both values share one array, in the order of first and second: values 3 and 8 give
            // "values": [3, 8].
            field("values", "[" + number(p.value) + ", " + number(p.secondValue) + "]");
            break;
        case CheckKind::NoSlot:
            field("row", number(p.row));
            field("from", number(p.from));
            field("to", number(p.to));
            field("value", number(p.value));
            break;
        case CheckKind::Marks:
            field("layer", quoted(layerName(p.layer)));
            field("row", number(p.row));
            field("from", number(p.from));
            field("to", number(p.to));
            break;
        case CheckKind::Cycle:
            field("record", number(p.record));
            field("problem", quoted(faultName(p.fault)));
            break;
        case CheckKind::Uncovered:
            field("from", number(p.from));
            field("to", number(p.to));
            break;
        case CheckKind::Float:
            field("row", number(p.row));
            field("value", number(p.value));
            field("from", number(p.from));
            field("to", number(p.to));
            break;
    }
    return out + "}";
}

// "row R: needles J–K: what", or "place: what" for the cycle table.
std::string textLine(const Problem& p, const CKnitgridDoc& doc) {
    ProblemText text = describeProblem(p, doc, kLanguageEnglish);
    // The test is whether a row is present, not its value, so a row 0 would still be printed.
    if (text.row) return "row " + std::to_string(*text.row) + ": " + text.place + ": " + text.what;
    return text.place + ": " + text.what;
}

int hlyCheck(const std::vector<std::string>& args) {
    Arguments a(args, {"--float"}, {"--json"});
    a.expectPositional(1);
    CheckSettings settings;
    // Without --float the limit keeps the default of CheckSettings; 0 is a valid limit and differs
    // from leaving the option out.
    if (a.option("--float"))
        settings.longestFloat = a.intOption("--float", 0, kMaxSide, std::nullopt);
    const bool json = a.flag("--json");

    AppState app;
    app.setLanguageIndex(kLanguageEnglish);
    CKnitgridDoc doc(app);
    MainFrameState frame;
    const std::filesystem::path in = a.positional()[0];
    ImportOutcome imported = ImportHly(doc, frame, in);
    // A failed import throws before the opening JSON bracket is printed, so stdout does not hold
    // half a list.
    if (imported.status != ImportStatus::Imported) throw std::runtime_error(imported.error);

    long long count = 0;
    if (json) std::cout << "{\"problems\": [";
    // Problems are printed as they are found, not collected first. The count picks the separator:
    // the first entry gets only a line break, later ones a comma before it.
    forEachProblem(doc, settings, [&](const Problem& p) {
        if (json) {
            std::cout << (count == 0 ? "\n  " : ",\n  ") << jsonEntry(p);
        } else {
            std::cout << textLine(p, doc) << "\n";
        }
        ++count;
    });
    // With no problems the brackets close on the same line, giving {"problems": []}; otherwise the
    // closing bracket gets a line of its own.
    if (json) std::cout << (count == 0 ? "]}\n" : "\n]}\n");
    std::cout.flush();
    // The exit status carries the verdict in both output forms, so a script can tell a clean
    // pattern from one with problems without reading the text.
    return count == 0 ? kExitOk : kExitProblems;
}

}  // namespace

std::optional<int> runHlyCheckCommand(const std::string& name,
                                      const std::vector<std::string>& args) {
    if (name == "check") return hlyCheck(args);
    return std::nullopt;
}

}  // namespace knittool
