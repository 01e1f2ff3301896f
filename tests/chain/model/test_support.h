#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chain/model/chain_editor.h"
#include "chain/model/chain_program.h"
#include "chain/model/field_table.h"
#include "chain/model/step_records.h"
#include "common/byte_writer.h"
#include "common/file_io.h"

namespace chain::test {

// The texts of the step fields as the dialog shows them for the editor's step.
inline FieldTexts shownTexts(const ChainEditor& editor) {
    FieldTexts texts;
    for (const FieldRule& rule : fieldTable())
        texts[fieldIndex(rule.id)] = std::to_string(editor.fieldValue(rule.id));
    return texts;
}

// A folder of its own for each test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        static int serial = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("chain_model_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(const std::string& name) const { return m_path / name; }
    std::filesystem::path write(const std::string& name,
                                std::span<const std::uint8_t> bytes) const {
        common::writeFileAtomically(file(name), bytes);
        return file(name);
    }

  private:
    std::filesystem::path m_path;
};

// A step whose every field differs from the defaults, told apart by `seed`.
inline ChainStep sampleStep(int seed) {
    ChainStep s;
    s.position = static_cast<std::uint8_t>(seed % 20);
    s.actionGroup = static_cast<std::uint8_t>(1 + seed % 40);
    s.size = static_cast<std::uint16_t>(100 + seed);
    s.speed = static_cast<std::uint16_t>(200 + seed);
    s.rubber = static_cast<std::uint8_t>(30 + seed);
    s.direction = static_cast<std::uint8_t>(seed % 3);
    s.stitch1 = static_cast<std::uint8_t>(40 + seed);
    s.grad1 = static_cast<std::int8_t>(-(seed % 10));
    s.space1 = static_cast<std::uint8_t>(50 + seed);
    s.stitch2 = static_cast<std::uint8_t>(60 + seed);
    s.grad2 = static_cast<std::int8_t>(seed % 10);
    s.space2 = static_cast<std::uint8_t>(70 + seed);
    for (std::size_t i = 0; i < s.feeders.size(); ++i)
        s.feeders[i] = {static_cast<std::uint16_t>(seed * 10 + i), static_cast<std::uint8_t>(i % 3),
                        static_cast<std::uint8_t>(i % 8)};
    for (std::size_t i = 0; i < s.yarns.size(); ++i)
        s.yarns[i] = {static_cast<std::uint16_t>(500 + seed + i),
                      static_cast<std::uint8_t>((i + 1) % 3),
                      static_cast<std::uint8_t>((i + 3) % 8)};
    s.yarns[kPh2] = {};  // no file carries PH2 or PH3
    s.yarns[kPh3] = {};
    s.so = 1;
    s.da = static_cast<std::uint8_t>(seed % 2);
    s.oil = 1;
    s.dp = static_cast<std::uint8_t>((seed + 1) % 2);
    s.posPos = static_cast<std::int16_t>(-30 - seed);
    s.revPos = static_cast<std::int16_t>(45 + seed);
    s.offset = static_cast<std::uint16_t>(90 + seed);
    s.jacSource = static_cast<std::uint8_t>(seed % 3);
    return s;
}

// A chain file: header of `headerLength` bytes (count field, needles, header
// length filled in) followed by the CHA records of `steps`.
inline std::vector<std::uint8_t> chainFile(const std::vector<ChainStep>& steps, int needles,
                                           std::uint32_t headerLength = 308,
                                           std::optional<int> countField = std::nullopt) {
    common::ByteWriter out(headerLength);
    out.i16At(2,
              static_cast<std::int16_t>(countField.value_or(static_cast<int>(steps.size()) - 1)));
    out.u16At(8, static_cast<std::uint16_t>(needles));
    out.u32At(14, headerLength);
    out.u8At(100, 0xAB);  // a header byte kept only in the image
    for (std::size_t i = 0; i < steps.size(); ++i)
        out.bytesAt(headerLength + i * kStepRecordSize, writeChaStepRecord(steps[i]));
    return out.release();
}

}  // namespace chain::test
