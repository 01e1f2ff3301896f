#pragma once

#include <optional>
#include <string>

#include "knitgrid/document/check_problems.h"
#include "knitgrid/document/knitgrid_doc.h"

namespace knitgrid {

// A problem told in words of a language (0 Chinese, 1 English): the row it
// lies in (none for the cycle table), the rest of its place and what is wrong.
struct ProblemText {
    std::optional<int> row;
    std::string place;  // "needles 12–19", "cycle record 2 (rows 40–30, ×3)", "rows 0–9"
    std::string what;   // "1C2 and 2C1 closer than 12 needles"
};
ProblemText describeProblem(const Problem& problem, const CKnitgridDoc& doc, int languageIndex);

// The line a list of problems shows: "row 57, needles 12–19: 1C2 and 2C1
// closer than 12 needles".
std::string problemLine(const Problem& problem, const CKnitgridDoc& doc, int languageIndex);

// The name of a colour index: rubber, combo colour, tuck, "1F", "1C1" ..
// "6C3", "value N" beyond.
std::string colourName(int value, int languageIndex);
// "5F", "6F" or "8F".
std::string machineTypeName(int machineType);

}  // namespace knitgrid
