/*
 * Turns Problem records into sentences in a chosen language. describeProblem picks the row, place
 * and fault texts by the problem's kind, with small helpers for places and names, and problemLine
 * joins the parts into one line. Height, machine type and cycle records are read from the document
 * at the time of the call, so the words follow its present state and not the state in which the
 * problem was found. Nothing here changes the document.
 */
#include "knitgrid/document/check_texts.h"

#include <cstddef>

#include "knitgrid/document/check_cycles.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/texts.h"

namespace knitgrid {
namespace {

constexpr int kLastNamedColour = kColorIndexCount - 1;

std::string formatted(int languageIndex, int baseId, std::initializer_list<TextArg> args = {}) {
    return formatText(textFor(languageIndex, baseId), args);
}

// Widens to long long, the type in which every number here is handed to the text arguments.
long long number(int value) {
    return value;
}

// One needle and a range have separate texts, so a run of a single cell does not read as "12–12".
std::string columnsPlace(const Problem& p, int language) {
    if (p.from == p.to) return formatted(language, text::kProblemNeedle, {number(p.from)});
    return formatted(language, text::kProblemNeedles, {number(p.from), number(p.to)});
}

std::string markWhat(MarkLayer layer, int language) {
    return textFor(language, layer == MarkLayer::Rubber ? text::kRubberMarksProblem
                                                        : text::kComboMarksProblem);
}

std::string cycleWhat(const Problem& p, const CKnitgridDoc& doc, int language) {
    switch (p.fault) {
        case CycleFault::Reversed:
            return textFor(language, text::kCycleReversed);
        case CycleFault::Beyond:
            return formatted(language, text::kCycleBeyond, {number(doc.m_height)});
        case CycleFault::Overlap:
            return textFor(language, text::kCycleOverlap);
    }
    // Reached only for a fault value outside the three cases; the text is then empty.
    return {};
}

// A record number outside the table still gets a text: the number is shown as it is, with the
// values of a default CycleRecord, and the table is not read.
std::string cyclePlace(const Problem& p, const CKnitgridDoc& doc, int language) {
    CycleRecord record;
    if (p.record >= 0 && p.record < kMaxCycles)
        record = doc.m_cycles[static_cast<std::size_t>(p.record)];
    return formatted(
        language, text::kProblemCycleRecord,
        {number(p.record), number(record.start), number(record.end), number(record.cycles)});
}

// For uncovered rows, from and to hold row numbers, not columns.
std::string rowsPlace(const Problem& p, int language) {
    if (p.from == p.to) return formatted(language, text::kProblemRow, {number(p.from)});
    return formatted(language, text::kProblemRows, {number(p.from), number(p.to)});
}

}  // namespace

std::string colourName(int value, int languageIndex) {
    // Indexed directly by colour value, so the order must stay that of the indices 0, 1 and 2.
    static constexpr int kFirstNameTexts[] = {text::kRubberName, text::kComboName, text::kTuckName};
    if (value >= 0 && value < kBaseIndex) {
        return textFor(languageIndex, kFirstNameTexts[static_cast<std::size_t>(value)]);
    }
    if (value == kBaseIndex) return "1F";
    if (value > kBaseIndex && value <= kLastNamedColour) {
        // Counts from 1C1 in groups of three: value 9 gives 5, so carrier 5 / 3 + 1 = 2 and feeder
        // 5 % 3 + 1 = 3, named "2C3". The last value, 21, gives "6C3".
        const int colour = value - kFirstCFeederIndex;
        return std::to_string(colour / kFeedersPerCarrier + 1) + "C" +
               std::to_string(colour % kFeedersPerCarrier + 1);
    }
    // Takes negative values and those from 22 up, which a damaged or foreign cell may hold.
    return formatted(languageIndex, text::kValueName, {number(value)});
}

// Any type other than 5 and 6 is named "8F".
std::string machineTypeName(int machineType) {
    return machineType == 5 ? "5F" : machineType == 6 ? "6F" : "8F";
}

// The row is set only for kinds that lie in one picture row. Cycle and Uncovered leave it empty,
// and problemLine chooses its layout by that.
ProblemText describeProblem(const Problem& p, const CKnitgridDoc& doc, int language) {
    ProblemText out;
    switch (p.kind) {
        case CheckKind::Spacing:
            out.row = p.row;
            // Always the range text: addSpacingPairs reports two different columns, the second to
            // the right of the first.
            out.place = formatted(language, text::kProblemNeedles, {number(p.from), number(p.to)});
            out.what =
                formatted(language, text::kSpacingProblem,
                          {colourName(p.value, language), colourName(p.secondValue, language)});
            break;
        case CheckKind::NoSlot:
            out.row = p.row;
            out.place = columnsPlace(p, language);
            // A blank colour is named without the machine, as the machine type is not what rules
            // it out.
            out.what =
                p.noSlotCause == NoSlotCause::BlankColour
                    ? formatted(language, text::kNoSlotBlankColour, {colourName(p.value, language)})
                    : formatted(
                          language, text::kNoSlotOnMachine,
                          {colourName(p.value, language), machineTypeName(doc.m_machineType)});
            break;
        case CheckKind::Marks:
            out.row = p.row;
            out.place = columnsPlace(p, language);
            out.what = markWhat(p.layer, language);
            break;
        case CheckKind::Cycle:
            out.place = cyclePlace(p, doc, language);
            out.what = cycleWhat(p, doc, language);
            break;
        case CheckKind::Uncovered:
            out.place = rowsPlace(p, language);
            out.what = textFor(language, text::kRowsUncovered);
            break;
        case CheckKind::Float:
            out.row = p.row;
            out.place = columnsPlace(p, language);
            // Both ends belong to the float, hence the + 1: needles 3 to 8 are 6 needles.
            out.what = formatted(language, text::kFloatProblem,
                                 {colourName(p.value, language), number(p.to - p.from + 1)});
            break;
    }
    return out;
}

std::string problemLine(const Problem& problem, const CKnitgridDoc& doc, int language) {
    ProblemText t = describeProblem(problem, doc, language);
    if (t.row) return formatted(language, text::kProblemRowLine, {number(*t.row), t.place, t.what});
    return formatted(language, text::kProblemLine, {t.place, t.what});
}

}  // namespace knitgrid
