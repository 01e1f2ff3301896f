// knittool chain info: what each chain editor file holds, as stored and as
// the editor reads it.

#include "tools/knittool/chain_info.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <stdexcept>

#include "chain/model/chain_files.h"
#include "chain/model/file_session.h"
#include "chain/model/mode_file.h"
#include "chain/model/name_tables.h"
#include "chain/model/program_blocks.h"
#include "chain/model/step_records.h"
#include "chain/model/valve_name_file.h"
#include "common/byte_reader.h"
#include "common/checksum.h"
#include "common/errors.h"
#include "common/file_io.h"

namespace knittool {
namespace {

using namespace chain;

// 16 * 1048576 = 16777216 bytes, passed to readFile as its size limit.
constexpr std::size_t kMaxInfoFileSize = std::size_t{16} << 20;
// Offsets inside one step record as chain and mode files store it. The sum covers bytes 0 to 45
// and is stored at 50, so bytes 46 to 49 are outside it.
constexpr std::size_t kChaRecordChecksum = 50;
constexpr std::size_t kChaRecordChecksummed = 46;
constexpr std::size_t kChaRecordStitch2 = 58;
// In a catalogue record the sum covers bytes 0 to 61 and is stored right behind them, which is why
// both constants are 62.
constexpr std::size_t kCatRecordChecksum = 62;
constexpr std::size_t kCatRecordChecksummed = 62;

// Puts the number before its name, so a code stays readable in the dump whatever text the name
// table gives for it.
std::string coded(int code, std::string_view name) {
    return std::to_string(code) + " " + std::string(name);
}

// Bytes as text, with '?' for anything but printable ASCII.
std::string printable(std::span<const std::uint8_t> bytes) {
    // One character for each byte: 0x41 gives "A", while 0x00 and 0x7F give "?". No control
    // character from a damaged file reaches the terminal.
    std::string text;
    for (std::uint8_t b : bytes)
        text += (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '?';
    return text;
}

// Shows a stored sum next to the one worked out from the data. A mismatch is left for the reader
// to see and does not end the dump.
InfoNode storedAndComputed(long long stored, long long computed) {
    return InfoNode::object().add("stored", stored).add("computed", computed);
}

// The three numbers are always in the order needle, io, flags; the dump does not label them.
InfoNode settingNode(const YarnSetting& s) {
    return InfoNode::numbers({s.needle, s.io, s.flags});
}

// The fields every step record carries; `catalogue` adds those only the
// catalogue record holds.
InfoNode stepNode(int number, const ChainStep& s, bool catalogue) {
    // `number` is the step number as shown, counted from 1, while the program's steps are indexed
    // from 0.
    InfoNode node = InfoNode::object();
    node.add("step", number)
        .add("position", coded(s.position, positionName(s.position)))
        .add("act", s.actionGroup)
        .add("size", s.size)
        .add("speed", s.speed)
        .add("rubber", s.rubber)
        .add("direction", coded(s.direction, directionText(s.direction)))
        .add("stitch1", s.stitch1)
        .add("grad1", s.grad1)
        .add("space1", s.space1);
    // Without the catalogue these values would come from the ChainStep and not from the file, so
    // they are left out. modeInfo adds the raw stitch2 byte under a name of its own.
    if (catalogue) {
        node.add("stitch2", s.stitch2).add("grad2", s.grad2).add("space2", s.space2);
    }
    InfoNode feeders = InfoNode::object();
    for (int f = 0; f < kFeederCount; ++f)
        feeders.add(std::string(feederRowName(f)),
                    settingNode(s.feeders[static_cast<std::size_t>(f)]));
    InfoNode yarns = InfoNode::object();
    // kPh1 is itself the last yarn row shown, hence <= here and < in the feeder loop.
    for (int y = 0; y <= kPh1; ++y)
        yarns.add(std::string(yarnRowName(y)), settingNode(s.yarns[static_cast<std::size_t>(y)]));
    node.add("feeders", std::move(feeders)).add("yarns", std::move(yarns));
    node.add("so", s.so).add("da", s.da).add("oil", s.oil).add("dp", s.dp);
    node.add("posPos", s.posPos).add("revPos", s.revPos);
    if (catalogue) node.add("offset", s.offset);
    node.add("jacSource", coded(s.jacSource, jacSourceText(s.jacSource)));
    return node;
}

// Lists the first stepCount entries only; whatever the steps array holds beyond them is not part
// of the program.
InfoNode stepsNode(const ChainProgram& program, bool catalogue) {
    InfoNode steps = InfoNode::list();
    for (int i = 0; i < program.stepCount; ++i)
        steps.push(stepNode(i + 1, program.steps[static_cast<std::size_t>(i)], catalogue));
    return steps;
}

// Every group is listed, even one without actions, so a group's place in the list always fits its
// number.
InfoNode actionGroupsNode(const ChainProgram& program) {
    InfoNode groups = InfoNode::list();
    for (int g = 0; g < kActionGroupCount; ++g) {
        const ActionGroup& group = program.actionGroups[static_cast<std::size_t>(g)];
        InfoNode actions = InfoNode::list();
        for (std::size_t slot = 0; slot < group.actions.size(); ++slot) {
            const ValveAction& a = group.actions[slot];
            // Empty slots are skipped but the others keep their slot number: actions in slots 0
            // and 3 are shown as 0 and 3, not as 0 and 1.
            if (a.isEmpty()) continue;
            // The valve number comes from the file and may be out of range, so it is checked
            // before the name is looked up. An invalid one is shown with its number and the name
            // "?".
            const std::string name =
                isValidValve(a.valve) ? std::string(program.valveName(a.valve)) : "?";
            actions.push(InfoNode::object()
                             .add("slot", static_cast<long long>(slot))
                             .add("valve", a.valve)
                             .add("name", name)
                             .add("io", coded(a.ioMode, ioModeName(a.ioMode)))
                             .add("angle", a.angle));
        }
        InfoNode node = InfoNode::object();
        // Groups are numbered from 1, whereas the slots above are numbered from 0.
        node.add("group", g + 1)
            .add("tracks", InfoNode::numbers({group.tracks.begin(), group.tracks.end()}))
            .add("reserved", InfoNode::numbers({group.reserved[0], group.reserved[1]}))
            .add("actions", std::move(actions));
        groups.push(std::move(node));
    }
    return groups;
}

// Valve numbers run from 1 to kValveCount and the entries from 0, so valve 1 is valveEntries[0].
// valveName() takes the number, not the index.
InfoNode valveTableNode(const ChainProgram& program) {
    InfoNode valves = InfoNode::list();
    for (int v = 1; v <= kValveCount; ++v) {
        const ValveEntry& e = program.valveEntries[static_cast<std::size_t>(v - 1)];
        // A zero ioLetter becomes an empty string; otherwise a NUL character would end up in the
        // output.
        valves.push(InfoNode::object()
                        .add("valve", v)
                        .add("name", std::string(program.valveName(v)))
                        .add("io", e.ioLetter ? std::string(1, static_cast<char>(e.ioLetter))
                                              : std::string())
                        .add("angle", e.angle)
                        .add("reserved", e.reserved));
    }
    return valves;
}

// Shared by catalogue and settings files. Only the catalogue dump asks for the pick-down and
// reserved values.
InfoNode paramsNode(const MachineParams& p, bool withPickDown) {
    // Copies each array into a vector of long long, so that arrays of different element types can
    // go through the same numbers() call.
    auto list = [](const auto& values) {
        return InfoNode::numbers(std::vector<long long>(values.begin(), values.end()));
    };
    InfoNode node = InfoNode::object();
    node.add("jacBaseAngles", list(p.jacBaseAngles))
        .add("rubberAngles", list(p.rubberAngles))
        .add("zeroPos", p.zeroPos)
        .add("posRevSpeed", p.posRevSpeed)
        .add("lapNum", p.lapNum)
        .add("oilTime", p.oilTime)
        .add("oilSpace", p.oilSpace)
        .add("jacSegNum", p.jacSegNum);
    // The two reserved arrays are shown as one list: three values of reserved1, then two of
    // reserved2.
    if (withPickDown) {
        node.add("leftPickDown", p.leftPickDown)
            .add("rightPickDown", p.rightPickDown)
            .add("reserved", InfoNode::numbers({p.reserved1[0], p.reserved1[1], p.reserved1[2],
                                                p.reserved2[0], p.reserved2[1]}));
    }
    return node;
}

// Each track as 256 digits, needle 1 first.
InfoNode tracksNode(const NeedleSelection& selection) {
    InfoNode tracks = InfoNode::object();
    for (std::size_t t = 0; t < selection.tracks.size(); ++t) {
        // Any value other than 0 counts as selected and gives "1", so the exact stored byte is not
        // visible here.
        std::string bits;
        for (std::uint8_t v : selection.tracks[t])
            bits += v ? '1' : '0';
        tracks.add(std::to_string(t + 1), bits);
    }
    return tracks;
}

// Runs `read` at once and turns a FormatError into a FileError that carries the path. Other
// exceptions pass through unchanged. The callers' lambdas may capture locals by reference because
// the call does not outlive them.
void withFileName(const std::filesystem::path& path, const auto& read) {
    try {
        read();
    } catch (const common::FormatError& e) {
        throw common::FileError(path, e.what());
    }
}

// Combines two views of the same bytes: the program as readChainFile understands it and raw header
// fields read by offset.
InfoNode chainInfo(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    ChainProgram program;
    withFileName(path, [&] { readChainFile(data, program); });
    // Raw fields are read only after readChainFile has accepted the data, so a damaged file is
    // reported with its name first.
    common::ByteReader in(data);
    InfoNode node = InfoNode::object();
    // totalNeedles is given both as stored and as read, so that a value changed by the reader
    // shows up. The header image counts as kept only if the length field at 14 equals the usual
    // header length.
    node.add("kind", "chain file")
        .add("stepCountField", in.i16At(2))
        .add("totalNeedles",
             InfoNode::object().add("stored", in.u16At(8)).add("read", program.totalNeedles))
        .add("headerLength", in.u32At(14))
        .add("headerImageKept", in.u32At(14) == kChaUsualHeaderLength ? "yes" : "no")
        .add("steps", stepsNode(program, false));
    return node;
}

InfoNode catalogueInfo(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    ChainProgram program;
    withFileName(path, [&] { readCatalogueFile(data, program); });
    // Header fields a short file lacks read as the reader preset them.
    std::vector<std::uint8_t> header = buildCatalogue(ChainProgram{});
    header.resize(kCatHeaderSize);
    copyAvailable(data, 0, header);
    const common::ByteReader head(header);
    // `head` is the filled-up header, `in` the file as it really is. Records must be read through
    // `in`, whose has() knows the true length.
    const common::ByteReader in(data);
    const std::uint32_t stepsAt = head.u32At(12);
    InfoNode checks = InfoNode::list();
    for (int i = 0; i < program.stepCount; ++i) {
        // The start comes from the file's own offset field: the third record (i = 2) lies two
        // record sizes after stepsAt.
        const std::size_t at = stepsAt + kStepRecordSize * static_cast<std::size_t>(i);
        // Stops at the first record that does not fit entirely, since all later ones lie even
        // further on. The list of checksums can therefore be shorter than the list of steps.
        if (!in.has(at, kStepRecordSize)) break;
        checks.push(storedAndComputed(in.u16At(at + kCatRecordChecksum),
                                      common::byteSum16(in.bytesAt(at, kCatRecordChecksummed))));
    }
    InfoNode node = InfoNode::object();
    // The file's checksum runs from kCatChecksumFrom to the end. A file no longer than that gets
    // 0, because subspan() must not start beyond the end. fileLength sets the stored length
    // against the real one, which shows a cut or extended file.
    node.add("kind", "catalogue file")
        .add("magic", printable(head.bytesAt(0, 2)))
        .add("checksum", storedAndComputed(head.u16At(kCatChecksumOffset),
                                           data.size() > kCatChecksumFrom
                                               ? common::byteSum16(data.subspan(kCatChecksumFrom))
                                               : 0))
        .add("headerLength", head.u32At(4))
        .add("stepCount", program.stepCount)
        .add("totalNeedles", program.totalNeedles)
        .add("offsets", InfoNode::object()
                            .add("steps", stepsAt)
                            .add("actionGroups", head.u32At(16))
                            .add("valveEntries", head.u32At(20))
                            .add("parameters", head.u32At(24))
                            .add("tracks", head.u32At(28)))
        .add("fileLength", InfoNode::object()
                               .add("stored", head.u32At(32))
                               .add("actual", static_cast<long long>(data.size())))
        .add("stepChecksums", std::move(checks))
        .add("steps", stepsNode(program, true))
        .add("actionGroups", actionGroupsNode(program))
        .add("valves", valveTableNode(program))
        .add("parameters", paramsNode(program.params, true))
        .add("tracks", tracksNode(program.needleSelection));
    return node;
}

// Reads into a fresh program and dumps only the action groups, the part of the program this kind
// of file is about.
InfoNode actionInfo(std::span<const std::uint8_t> data) {
    ChainProgram program;
    readActionFile(data, program);
    return InfoNode::object()
        .add("kind", "action file")
        .add("actionGroups", actionGroupsNode(program));
}

InfoNode settingsInfo(std::span<const std::uint8_t> data) {
    ChainProgram program;
    readSettingsFile(data, program);
    // The reserved block appears as one sum instead of its bytes. Different sums mean different
    // blocks, but equal sums do not prove equal ones.
    return InfoNode::object()
        .add("kind", "settings file")
        .add("valves", valveTableNode(program))
        .add("parameters", paramsNode(program.params, false))
        .add("tracks", tracksNode(program.needleSelection))
        .add("reservedBlockSum", common::byteSum16(program.setReserved));
}

InfoNode modeInfo(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    // Declared outside the lambda so that the records outlive the call that fills them.
    std::vector<StepRecord> records;
    withFileName(path, [&] { records = parseModeFile(data); });
    InfoNode steps = InfoNode::list();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A new step for each record, so nothing read from one record can show up in the next.
        ChainStep step;
        // Mode file records are read with the chain file's layout, hence the kCha offsets below
        // and no catalogue fields.
        readChaStepRecord(records[i], step);
        common::ByteReader in(records[i]);
        InfoNode node = stepNode(static_cast<int>(i + 1), step, false);
        // stepNode leaves stitch2 out for this layout, so the byte is taken straight from the
        // record. The checksum is compared but a wrong one does not reject the step.
        node.add("stitch2Stored", in.u8At(kChaRecordStitch2))
            .add("checksum",
                 storedAndComputed(in.u16At(kChaRecordChecksum),
                                   common::byteSum16(in.bytesAt(0, kChaRecordChecksummed))));
        steps.push(std::move(node));
    }
    // trailingBytes is what remains after the last whole record: two records followed by 5 more
    // bytes give 5.
    return InfoNode::object()
        .add("kind", "mode file")
        .add("records", static_cast<long long>(records.size()))
        .add("trailingBytes", static_cast<long long>(data.size() % kStepRecordSize))
        .add("steps", std::move(steps));
}

InfoNode valveNameInfo(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    ValveNames names;
    withFileName(path, [&] { names = parseValveNameFile(data); });
    InfoNode list = InfoNode::list();
    // The position in the file is the valve number less one, so names[0] is listed as valve 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        list.push(
            InfoNode::object().add("valve", static_cast<long long>(i + 1)).add("name", names[i]));
    return InfoNode::object().add("kind", "valve name file").add("valves", std::move(list));
}

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // tolower() is undefined for negative values, so the lambda takes unsigned char; a plain char
    // above 0x7F could be negative. "X.MOD" gives ".mod".
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

InfoNode chainFileInfo(const std::filesystem::path& path) {
    // Recognises chain, action, settings and catalogue files. The .mod and .mtr files are told
    // apart by extension here, and any other name is refused before the file is read.
    const auto kind = fileKindFromName(path.filename().string());
    const std::string ext = lowerExtension(path);
    if (!kind && ext != ".mod" && ext != ".mtr") {
        throw common::FileError(path,
                                "not a chain editor file (.cha, .cfs, .set, .cat, .mod or .mtr)");
    }
    const std::vector<std::uint8_t> data = common::readFile(path, kMaxInfoFileSize);
    // An empty optional equals no FileKind, so a .mod or .mtr file falls through these four tests.
    if (kind == FileKind::Chain) return chainInfo(path, data);
    if (kind == FileKind::Catalogue) return catalogueInfo(path, data);
    if (kind == FileKind::Action) return actionInfo(data);
    if (kind == FileKind::Settings) return settingsInfo(data);
    if (ext == ".mod") return modeInfo(path, data);
    // Only .mtr can be left at this point. A new extension let through by the check above would
    // need its own branch before this line.
    return valveNameInfo(path, data);
}

}  // namespace knittool
