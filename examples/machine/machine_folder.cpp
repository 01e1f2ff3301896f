/*
 * Builds a sample sock program from constant tables and writes it out as a small machine folder.
 * stepOf turns each row of kSteps into a step record and adds feeder and yarn moves by row index,
 * while fillActionGroups, fillTracks and fillSettings fill other parts of the same ChainProgram.
 * Steps name their action group by number, so the group numbers in kSteps and kActions have to
 * agree. writeMachineFolder lays out the valve name file itself and leaves the four program files
 * to the chain model's builders, which all work from one program value. The only input is the
 * folder path.
 */
#include "examples/machine/machine_folder.h"

#include <array>
#include <string_view>

#include "chain/model/chain_files.h"
#include "chain/model/program_blocks.h"
#include "common/byte_writer.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/text_codec.h"

namespace chain::example {
namespace {

// Goes both into the program and into the folder's INI file, so the two agree on the machine type.
constexpr int kMachineType = 6;
constexpr int kNeedles = 144;

// Valve name file: the offset of the valve table at 26, then 72 records of
// 52 bytes (two bytes, the name in 24 bytes of GBK text, 24 more bytes, an
// angle).
constexpr std::size_t kValveTableField = 26;
// Serves twice: as the value stored in the offset field and as the base from which valveNameFile
// places its records. Sharing the constant keeps the stored offset true to the layout.
constexpr std::uint32_t kValveTable = 64;
constexpr std::size_t kValveRecordSize = 52;
constexpr std::size_t kValveNameOffset = 2;
constexpr std::size_t kValveAngleOffset = 50;

// The position in this list fixes the valve number: entry i becomes valve i + 1, so 橡筋喂纱 at index
// 20 is valve 21 and 纱嘴1 at index 40 is valve 41. kActions and fillSettings rely on that
// numbering, so the 空 entries have to stay as placeholders.
constexpr std::array<std::string_view, kValveCount> kValveNames = {"左密度三角升降",
                                                                   "左起针三角",
                                                                   "开口器",
                                                                   "毛圈沉降三角",
                                                                   "半毛圈沉降三角",
                                                                   "毛圈沉降三角1",
                                                                   "1C中继三角",
                                                                   "针舌探测",
                                                                   "降针三角",
                                                                   "清针三角",
                                                                   "下挑针",
                                                                   "分针三角",
                                                                   "右起针三角",
                                                                   "右密度三角升降",
                                                                   "上挑针",
                                                                   "断针探测",
                                                                   "右毛圈沉降二段",
                                                                   "右毛圈沉降一段",
                                                                   "3C挺针三角",
                                                                   "1F挺针三角",
                                                                   "橡筋喂纱",
                                                                   "橡筋剪刀",
                                                                   "橡筋密度三角",
                                                                   "主门",
                                                                   "针盘离合二段",
                                                                   "针盘离合一段",
                                                                   "针盘沉降出一段",
                                                                   "针盘沉降出二段",
                                                                   "针盘沉降进一段",
                                                                   "针盘沉降进二段",
                                                                   "针盘沉降升降",
                                                                   "袜口吹气",
                                                                   "袜跟袜头张力",
                                                                   "吹环风",
                                                                   "剪刀吹气",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "纱嘴1",
                                                                   "纱嘴2",
                                                                   "纱嘴3",
                                                                   "纱嘴4",
                                                                   "纱嘴5",
                                                                   "纱嘴6",
                                                                   "纱嘴7",
                                                                   "纱嘴8",
                                                                   "DP",
                                                                   "1C-1",
                                                                   "1C-2",
                                                                   "2C-1",
                                                                   "2C-2",
                                                                   "2C-3",
                                                                   "3C-1",
                                                                   "3C-2",
                                                                   "3C-3",
                                                                   "4C-1",
                                                                   "4C-2",
                                                                   "4C-3",
                                                                   "5C-1",
                                                                   "5C-2",
                                                                   "5C-3",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空",
                                                                   "空"};

// The size is fixed up front: 64 + 52 * 72 = 3808 bytes. Record i starts at 64 + 52 * i, so the
// second is at 116 and the last at 3756, ending exactly at the end of the file.
std::vector<std::uint8_t> valveNameFile() {
    common::ByteWriter out(kValveTable + kValveRecordSize * kValveCount);
    out.u32At(kValveTableField, kValveTable);
    for (std::size_t i = 0; i < kValveNames.size(); ++i) {
        const std::size_t at = kValveTable + i * kValveRecordSize;
        // The converted name is kept in a local because the span passed to bytesAt only points
        // into it. A name has to fit its 24 bytes, since the whole string is copied; the longest
        // here are seven Chinese characters, 14 bytes in GBK.
        const std::string name = common::utf8ToGbk(kValveNames[i]);
        // Valve numbers in the file count from 1, while the list index counts from 0.
        out.u8At(at, static_cast<std::uint8_t>(i + 1));
        out.bytesAt(at + kValveNameOffset,
                    std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    }
    return out.release();
}

// One row of kSteps in plain ints, which stepOf narrows to the widths of ChainStep, so the values
// must fit those. `group` counts from 1 as in kActions. `position` rises with gaps (0, 1, 3, 5 and
// so on) and is not the row index. `stitch1` of 0 means no stitch value, a `direction` other than
// 0 marks the heel and toe rows, and `jacSource` 1 marks the rows that bring in the pattern yarns.
struct StepPlan {
    int position;
    int group;
    int size;
    int speed;
    int direction;
    int stitch1;
    int jacSource;
};

// Reset, start, elastic, welt, leg, patterned leg, heel, sole, toe, linking, end.
constexpr std::array<StepPlan, 14> kSteps = {{
    {0, 1, 0, 60, 0, 0, 2},
    {1, 2, 3, 100, 0, 90, 2},
    {3, 3, 8, 180, 0, 120, 2},
    {5, 4, 18, 220, 0, 120, 0},
    {6, 5, 60, 250, 0, 110, 0},
    {7, 6, 40, 240, 0, 110, 1},
    {8, 7, 30, 140, 1, 100, 0},
    {9, 8, 30, 140, 2, 100, 0},
    {10, 9, 4, 200, 0, 110, 0},
    {11, 10, 50, 240, 0, 110, 1},
    {13, 7, 28, 140, 1, 100, 0},
    {14, 8, 28, 140, 2, 100, 0},
    {15, 11, 6, 80, 0, 90, 2},
    {17, 12, 0, 60, 0, 0, 2},
}};

// Codes for feeder and yarn moves in a step. They differ from the I/O modes in kActions, where OUT
// is 0, so the two sets cannot be exchanged.
constexpr std::uint8_t kIn = 1;
constexpr std::uint8_t kOut = 2;

// Combines the values of the plan row with moves chosen by `index`, the row's place in kSteps.
// Inserting or reordering rows therefore means updating the index tests below as well, or the
// feeders would move in the wrong steps. Fields that no branch sets keep the defaults of
// ChainStep.
ChainStep stepOf(const StepPlan& plan, int index) {
    ChainStep step;
    step.position = static_cast<std::uint8_t>(plan.position);
    step.actionGroup = static_cast<std::uint8_t>(plan.group);
    step.size = static_cast<std::uint16_t>(plan.size);
    step.speed = static_cast<std::uint16_t>(plan.speed);
    step.direction = static_cast<std::uint8_t>(plan.direction);
    step.stitch1 = static_cast<std::uint8_t>(plan.stitch1);
    // The second stitch value is 10 below the first, so 90 gives 80. Zero has to stay zero:
    // subtracting from it would wrap to 246 in the unsigned byte. For the same reason a stitch1
    // other than 0 must be at least 10.
    step.stitch2 = static_cast<std::uint8_t>(plan.stitch1 == 0 ? 0 : plan.stitch1 - 10);
    step.jacSource = static_cast<std::uint8_t>(plan.jacSource);
    // The limit itself counts: the row with speed 200 gets oil, while the elastic at 180 and the
    // heel and toe at 140 do not.
    step.oil = plan.speed >= 200 ? 1 : 0;
    step.so = index >= 3 ? 1 : 0;
    // Holds for rows 6, 7, 10 and 11, the two halves of heel and toe.
    if (plan.direction != 0) {
        step.posPos = 20;
        step.revPos = 40;
        step.offset = 30;
    }
    // The main feeder knits from the start to the linking; the rubber feeder
    // only in the elastic.
    if (index == 1) step.feeders[0] = {12, kIn, 0};
    // Matches the entry made at index 1 and uses the same first value, 12.
    if (index == 12) step.feeders[0] = {12, kOut, 0};
    if (index == 2) {
        step.rubber = 40;
        step.feeders[kRub] = {20, kIn, 0};
    }
    // Takes out, one step later, the rubber feeder brought in at index 2.
    if (index == 3) step.feeders[kRub] = {20, kOut, 0};
    // The pattern yarns come in for the patterned leg and sole.
    if (plan.jacSource == 1) {
        step.yarns[0] = {30, kIn, 1};
        step.yarns[1] = {34, kIn, 0};
    }
    // These are the steps right after the two patterned ones, rows 5 and 9. Both yarns go out here
    // with the same first values, 30 and 34, that they came in with. If a patterned row moves,
    // these indices have to move with it.
    if (index == 6 || index == 10) {
        step.yarns[0] = {30, kOut, 0};
        step.yarns[1] = {34, kOut, 0};
    }
    return step;
}

// Pairs an action with its group number, counted from 1. A group has as many rows as it has
// actions, and the order of its rows is the order of its action slots.
struct ActionPlan {
    int group;
    ValveAction action;
};

// Valve, I/O mode (0 OUT, 1 IN, 3 IN->, 6 ->OUT) and angle.
constexpr std::array<ActionPlan, 26> kActions = {{
    {1, {24, 0, 0}},  {1, {41, 0, 0}},   {2, {21, 1, 30}},  {2, {24, 1, 90}}, {2, {41, 1, 20}},
    {3, {21, 1, 40}}, {3, {23, 3, 60}},  {3, {22, 6, 200}}, {4, {32, 1, 0}},  {4, {32, 0, 180}},
    {5, {41, 1, 20}}, {6, {41, 1, 20}},  {6, {50, 1, 10}},  {6, {53, 1, 15}}, {7, {15, 1, 0}},
    {7, {33, 1, 0}},  {8, {11, 1, 0}},   {8, {33, 1, 0}},   {9, {15, 0, 0}},  {9, {11, 0, 0}},
    {9, {33, 0, 90}}, {10, {50, 1, 10}}, {10, {53, 1, 15}}, {11, {35, 1, 0}}, {11, {34, 1, 120}},
    {12, {24, 0, 0}},
}};

// Spreads the flat kActions table over the groups. `used` counts the slots filled so far in each
// group, so the three rows of group 2 land in actions[0], [1] and [2]. Rows of one group need not
// be adjacent, but there may be no more of them than the group has slots. Groups 6 and 10, which
// also get tracks, are the ones the two patterned rows of kSteps name.
void fillActionGroups(ChainProgram& program) {
    std::array<int, kActionGroupCount> used{};
    for (const ActionPlan& plan : kActions) {
        const auto g = static_cast<std::size_t>(plan.group - 1);
        program.actionGroups[g].actions[static_cast<std::size_t>(used[g]++)] = plan.action;
    }
    // The patterned steps select needles from tracks 1..6.
    for (int g : {6, 10})
        program.actionGroups[static_cast<std::size_t>(g - 1)].tracks = {1, 2, 3, 4, 5, 6};
}

// Fills the first six tracks, which the action groups select as 1 to 6 although the array counts
// from 0. The repeat lengths of 2, 4, 3, 16 and 12 needles all divide 144, so these patterns close
// around the needles without a broken repeat.
void fillTracks(ChainProgram& program) {
    auto& tracks = program.needleSelection.tracks;
    for (std::size_t n = 0; n < kNeedles; ++n) {
        tracks[0][n] = n % 2;             // 1 x 1
        tracks[1][n] = n % 4 == 0;        // every fourth needle
        tracks[2][n] = n % 3 == 0;        // every third
        // Needles 0 to 7 are off, 8 to 15 on, and so on.
        tracks[3][n] = (n / 8) % 2;       // blocks of eight
        tracks[4][n] = n < kNeedles / 2;  // one half
        // Groups of four with every third group on: needles 0 to 3 are selected, 4 to 11 are not,
        // and 12 starts the next repeat.
        tracks[5][n] = (n / 4) % 3 == 0;
    }
}

// Sets the parameter block and some of the valve entries. Neither depends on the steps, groups or
// tracks, and fields not named here keep their defaults.
void fillSettings(ChainProgram& program) {
    MachineParams& p = program.params;
    p.jacBaseAngles = {30, 90, 150, 210, 270, 330, 0};
    p.rubberAngles = {10, 20, 30, 40, 200, 210, 220, 230};
    p.zeroPos = 0;
    p.posRevSpeed = 60;
    p.lapNum = 3;
    p.oilTime = 5;
    p.oilSpace = 100;
    p.jacSegNum = 2;
    p.leftPickDown = 45;
    // The two pick-down angles lie symmetrically about zero: 45 and 360 - 45 = 315.
    p.rightPickDown = 315;
    // The main feeders' and the pattern yarns' valves open a little after
    // their needles.
    for (std::size_t i = 40; i < 48; ++i)
        program.valveEntries[i] = {0, 'I', static_cast<std::int16_t>(5 * (i - 39))};
    // Entries are indexed from 0, so these belong to valves 50, 53, 56, 59 and 62, named 1C-1,
    // 2C-2, 3C-2, 4C-2 and 5C-2. The loop above covers valves 41 to 48, whose last value grows by
    // 5 each, from 5 for 纱嘴1 to 40 for 纱嘴8.
    for (std::size_t i : {49, 52, 55, 58, 61})
        program.valveEntries[i] = {0, 'O', 10};
}

}  // namespace

// Starts from a default ChainProgram, so steps past the fourteenth stay at their defaults and
// stepCount tells how many are in use. The three fill functions write separate parts and read none
// of each other's results, so their order does not matter.
ChainProgram sockProgram() {
    ChainProgram program;
    program.machineType = kMachineType;
    program.totalNeedles = kNeedles;
    program.stepCount = static_cast<int>(kSteps.size());
    for (std::size_t i = 0; i < kSteps.size(); ++i)
        program.steps[i] = stepOf(kSteps[i], static_cast<int>(i));
    fillActionGroups(program);
    fillTracks(program);
    fillSettings(program);
    return program;
}

// The folder is created first because the writes need it; one that already exists is fine. The
// files are written one after another, so an exception part way leaves the earlier ones in place
// and passes to the caller.
void writeMachineFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    common::IniFile ini;
    ini.setValue("配置", "机型", std::to_string(kMachineType));
    // The u8 literal makes the path convert from UTF-8. A plain narrow string would be read in the
    // platform's native encoding, which on Windows can garble the Chinese name.
    ini.save(folder / std::filesystem::path(u8"配置.ini"));
    common::writeFileAtomically(folder / "temp.mtr", valveNameFile());
    // Built once so that the four sock files describe the same program.
    const ChainProgram program = sockProgram();
    common::writeFileAtomically(folder / "sock.cha", buildChainFile(program));
    common::writeFileAtomically(folder / "sock.cfs", actionGroupsBytes(program.actionGroups));
    common::writeFileAtomically(folder / "sock.set", buildSettingsFile(program));
    common::writeFileAtomically(folder / "sock.cat", buildCatalogue(program));
}

}  // namespace chain::example
