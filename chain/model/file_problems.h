#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>

#include "common/errors.h"

namespace chain {

// What is wrong with the bytes of a chain editor file, with the numbers that
// tell it, so that the window can word it in its own language.
enum class FormatProblem {
    Damaged,        // a read past the end or another broken field, at `offset`
    TooShort,       // `value` bytes, too few for the header
    StepCount,      // a step count `value` outside 0..`limit`
    NeedleCount,    // a total needle count `value` outside 1..`limit`
    OffsetPastEnd,  // a section offset `value` past the file's `limit` bytes
    TooManySteps,   // `value` step records, more than `limit`
};

// A format error of the chain files, carrying its problem and numbers; its
// what() stays the English text the command-line tool prints.
class ChainFormatError : public common::FormatError {
  public:
    ChainFormatError(std::size_t offset, FormatProblem problem, long long value, long long limit,
                     const std::string& english);

    FormatProblem problem() const { return m_problem; }
    long long value() const { return m_value; }
    long long limit() const { return m_limit; }

  private:
    FormatProblem m_problem;
    long long m_value;
    long long m_limit;
};

// A chain file that was read but holds no usable program: the path with the
// problem of its bytes.
class ChainFileError : public common::FileError {
  public:
    ChainFileError(std::filesystem::path path, const common::FormatError& error);
    ChainFileError(std::filesystem::path path, FormatProblem problem, long long value,
                   long long limit, const std::string& english);

    FormatProblem problem() const { return m_problem; }
    long long value() const { return m_value; }
    long long limit() const { return m_limit; }
    std::size_t offset() const { return m_offset; }

  private:
    FormatProblem m_problem = FormatProblem::Damaged;
    long long m_value = 0;
    long long m_limit = 0;
    std::size_t m_offset = 0;
};

// The chain editor's Chinese wording of a file error: the file, then what
// went wrong, all in one language. Any other exception gives a general text.
std::string fileErrorText(const std::exception& error);

}  // namespace chain
