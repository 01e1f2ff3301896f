/*
 * Reads the valve names from a file whose header holds the offset of a table of fixed-size
 * records. The parser copies that table into a zeroed buffer, cuts one name out of each record and
 * converts it to UTF-8. The directory reader wraps it and turns a missing file or an exception
 * into a status with a message.
 */
#include "chain/model/valve_name_file.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "chain/model/file_problems.h"
#include "chain/model/program_blocks.h"
#include "common/byte_reader.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "common/text_codec.h"

namespace chain {
namespace {

constexpr std::size_t kTableOffsetField = 26;  // u32
constexpr std::size_t kValveRecordSize = 52;
constexpr std::size_t kNameOffset = 2;
constexpr std::size_t kNameSize = 24;
constexpr std::size_t kMaxValveFileSize = std::size_t{16} << 20;

std::string nameOf(std::span<const std::uint8_t> name) {
    // A name that fills all its bytes has no end marker; it is taken whole.
    auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    return common::gbkToUtf8(std::string(name.begin(), end));
}

}  // namespace

ValveNames parseValveNameFile(std::span<const std::uint8_t> data) {
    common::ByteReader in(data);
    const std::uint32_t table = in.u32At(kTableOffsetField);
    // An offset equal to the file size passes: no record bytes follow, and all names come out
    // empty.
    if (table > data.size()) {
        throw ChainFormatError(kTableOffsetField, FormatProblem::OffsetPastEnd, table,
                               static_cast<long long>(data.size()),
                               "the valve table offset " + std::to_string(table) +
                                   " lies past the end of the file (" +
                                   std::to_string(data.size()) + " bytes)");
    }
    // The buffer has full table size and starts as zeros, so records the file does not reach read
    // as empty names.
    std::vector<std::uint8_t> records(kValveRecordSize * kValveCount, 0);
    copyAvailable(data, table, records);
    ValveNames names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto record = std::span(records).subspan(i * kValveRecordSize, kValveRecordSize);
        // Name i starts at table + i * 52 + 2; for the second valve that is table + 54, running to
        // table + 77 at most.
        names[i] = nameOf(record.subspan(kNameOffset, kNameSize));
    }
    return names;
}

ValveNameFileResult readValveNameFile(const std::filesystem::path& directory) {
    ValveNameFileResult result;
    const std::filesystem::path path = directory / kValveNameFileName;
    std::error_code ec;
    // The error_code overload does not throw; if the query itself fails it returns false, and the
    // file counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        result.status = ValveNameFileResult::Status::Missing;
        result.error = std::string(kValveNameFileMissingMessage);
        return result;
    }
    try {
        const auto data = common::readFile(path, kMaxValveFileSize);
        try {
            result.names = parseValveNameFile(data);
        } catch (const common::FormatError& e) {
            // The parser knows only bytes, so the path is added here before the outer handler
            // makes the message.
            throw ChainFileError(path, e);
        }
        result.status = ValveNameFileResult::Status::Read;
    } catch (const std::exception& e) {
        result.status = ValveNameFileResult::Status::Failed;
        result.error = fileErrorText(e);
    }
    return result;
}

}  // namespace chain
