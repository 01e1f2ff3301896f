#pragma once

#include <string>

namespace common {
class FileError;
}

namespace knitgrid {

// The message of a file that could not be used, in the language
// `languageIndex`: a sentence naming the file by what was being done, then on
// a line of its own the reason. The common system errors have a reason in both
// languages; any other keeps the system's own text. An error of a file's contents
// (no kind, no system error) keeps the reader's own words as its reason.
std::string fileErrorMessage(int languageIndex, const common::FileError& error);

}  // namespace knitgrid
