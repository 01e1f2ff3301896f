/*
 * Converts between mode files and step records, in memory and on disk. Loading reads the file with
 * a size limit, cuts it into fixed-size records and reports failures with the path attached.
 * Saving encodes the program's steps into a complete image first and then hands it to the atomic
 * write.
 */
#include "chain/model/mode_file.h"

#include <algorithm>
#include <string>

#include "chain/model/file_problems.h"
#include "common/errors.h"
#include "common/file_io.h"

namespace chain {
namespace {

// One record more than allowed, which leaves room for 200 records followed by an ignored partial
// one.
constexpr std::size_t kMaxModeFileSize = kStepRecordSize * (kMaxSteps + 1);

}  // namespace

std::vector<StepRecord> parseModeFile(std::span<const std::uint8_t> data) {
    // Integer division drops a trailing partial record: two records and a few spare bytes give 2.
    const std::size_t count = data.size() / kStepRecordSize;
    if (count > static_cast<std::size_t>(kMaxSteps)) {
        throw ChainFormatError(0, FormatProblem::TooManySteps, static_cast<long long>(count),
                               kMaxSteps,
                               "the file holds " + std::to_string(count) +
                                   " step records, more than " + std::to_string(kMaxSteps));
    }
    std::vector<StepRecord> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(i * kStepRecordSize),
                    kStepRecordSize, records[i].begin());
    }
    return records;
}

std::vector<StepRecord> loadModeFile(const std::filesystem::path& path) {
    // A file far past 200 records is refused without being read whole.
    std::vector<std::uint8_t> data;
    try {
        data = common::readFile(path, kMaxModeFileSize);
    } catch (const common::FileError& e) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        // The read can fail for reasons other than size, so the size is looked up again. If that
        // fails too, or the file is below the limit, the original error goes on unchanged;
        // otherwise the record count is worked out from the size, as parseModeFile was never
        // reached.
        if (ec || size < kMaxModeFileSize) throw;
        const auto count = static_cast<long long>(size / kStepRecordSize);
        throw ChainFileError(path, FormatProblem::TooManySteps, count, kMaxSteps,
                             "the file holds " + std::to_string(count) +
                                 " step records, more than " + std::to_string(kMaxSteps));
    }
    try {
        return parseModeFile(data);
    } catch (const common::FormatError& e) {
        // parseModeFile knows no file name, so its error is wrapped with the path here.
        throw ChainFileError(path, e);
    }
}

std::vector<std::uint8_t> buildModeFile(const ChainProgram& program) {
    // Keeps a negative count out of reserve and an excessive one from indexing past the steps
    // array.
    const int count = std::clamp(program.stepCount, 0, kMaxSteps);
    std::vector<std::uint8_t> data;
    data.reserve(kStepRecordSize * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const StepRecord record = writeChaStepRecord(program.steps[static_cast<std::size_t>(i)]);
        data.insert(data.end(), record.begin(), record.end());
    }
    return data;
}

void saveModeFile(const std::filesystem::path& path, const ChainProgram& program) {
    common::writeFileAtomically(path, buildModeFile(program));
}

}  // namespace chain
