/*
 * Finds the values of a program that lie outside their permitted ranges and words them as one
 * message. valuesOutOfRange chooses from the file kind which parts to check, and the helpers
 * append to one shared list, so the order of the calls is the order of the message. Nothing in the
 * program is altered. outOfRangeMessage works from that list alone and needs no access to the
 * program.
 */
#include "chain/model/range_report.h"

#include <array>

#include "chain/model/field_table.h"
#include "chain/model/machine_type.h"
#include "chain/model/name_tables.h"
#include "chain/model/panel_data.h"

namespace chain {
namespace {

// Lines a message box shows before it grows past the screen.
constexpr std::size_t kMaxListedValues = 15;
// Position codes count from 0, so the last one is one less than their number.
constexpr int kLastPositionCode = kPositionCount - 1;

// Pairs a field, which gives the range and the label, with a reader that widens the member to int.
// The readers capture nothing, so they convert to plain function pointers and the table can be
// constexpr.
struct StepValue {
    FieldId field;
    int (*read)(const ChainStep&);
};

// The step fields with a range, as the step panel shows them.
constexpr std::array<StepValue, 10> kStepValues = {{
    {FieldId::Act, [](const ChainStep& s) { return int{s.actionGroup}; }},
    {FieldId::Size, [](const ChainStep& s) { return int{s.size}; }},
    {FieldId::Speed, [](const ChainStep& s) { return int{s.speed}; }},
    {FieldId::Stitch1, [](const ChainStep& s) { return int{s.stitch1}; }},
    {FieldId::Grad1, [](const ChainStep& s) { return int{s.grad1}; }},
    {FieldId::Rubber, [](const ChainStep& s) { return int{s.rubber}; }},
    {FieldId::Stitch2, [](const ChainStep& s) { return int{s.stitch2}; }},
    {FieldId::Space2, [](const ChainStep& s) { return int{s.space2}; }},
    {FieldId::Grad2, [](const ChainStep& s) { return int{s.grad2}; }},
    {FieldId::Offset, [](const ChainStep& s) { return int{s.offset}; }},
}};

// Both limits belong to the range: with 1 to 40, the values 1 and 40 pass while 0 and 41 are
// reported.
bool outside(int value, int min, int max) {
    return value < min || value > max;
}

// Needs a stepCount no larger than the step array, since it indexes up to that count. Places are
// numbered from 1, so index 2 is reported as step 3.
void addSteps(const ChainProgram& program, std::vector<ValueOutOfRange>& out) {
    for (int i = 0; i < program.stepCount; ++i) {
        const ChainStep& step = program.steps[static_cast<std::size_t>(i)];
        const std::string place = "第" + std::to_string(i + 1) + "步";
        if (step.position > kLastPositionCode)
            out.push_back({place, "Position", step.position, 0, kLastPositionCode});
        // One step can add several entries, one for each field that is out of range, in table
        // order.
        for (const StepValue& v : kStepValues) {
            const FieldRule& rule = fieldRule(v.field);
            const int value = v.read(step);
            if (outside(value, rule.min, rule.max))
                out.push_back({place, std::string(rule.label), value, rule.min, rule.max});
        }
    }
}

void addGroups(const ChainProgram& program, std::vector<ValueOutOfRange>& out) {
    // Only the track numbers of the machine's feeders: on a 5-feeder machine
    // the sixth belongs to no feeder and often holds 0.
    const int feeders = patternFeederCount(program.machineType);
    // The rule of the first track serves for all feeders; only the label depends on the feeder and
    // the machine type.
    const FieldRule& trackRule = fieldRule(FieldId::Track1);
    for (int g = 0; g < kActionGroupCount; ++g) {
        const ActionGroup& group = program.actionGroups[static_cast<std::size_t>(g)];
        const std::string place = "动作组" + std::to_string(g + 1);
        for (const ValveAction& action : group.actions) {
            // Unused action slots are skipped first, as they hold no valve number to judge.
            if (!action.isEmpty() && !isValidValve(action.valve))
                out.push_back({place, "Air", action.valve, 1, kValveCount});
        }
        for (int k = 0; k < feeders; ++k) {
            const int track = group.tracks[static_cast<std::size_t>(k)];
            if (outside(track, trackRule.min, trackRule.max)) {
                const std::string label(trackFieldLabel(k, program.machineType));
                out.push_back({place, label, track, trackRule.min, trackRule.max});
            }
        }
    }
}

}  // namespace

std::vector<ValueOutOfRange> valuesOutOfRange(const ChainProgram& program, FileKind kind) {
    std::vector<ValueOutOfRange> out;
    const bool steps = kind == FileKind::Chain || kind == FileKind::Catalogue;
    const bool groups = kind == FileKind::Action || kind == FileKind::Catalogue;
    if (steps) addSteps(program, out);
    if (groups) addGroups(program, out);
    // The total needle count goes with the steps, so an action file never reports it. Its place
    // stays empty because it belongs to no single step or group.
    if (steps && outside(program.totalNeedles, kMinTotalNeedles, kMaxTotalNeedles)) {
        out.push_back({{},
                       std::string(fieldRule(FieldId::TotalNeedles).label),
                       program.totalNeedles,
                       kMinTotalNeedles,
                       kMaxTotalNeedles});
    }
    return out;
}

std::string outOfRangeMessage(std::span<const ValueOutOfRange> values) {
    if (values.empty()) return {};
    std::string message = "以下数值超出输入范围，已按文件保留（修改该栏时须在范围内）：";
    for (std::size_t i = 0; i < values.size() && i < kMaxListedValues; ++i) {
        const ValueOutOfRange& v = values[i];
        message += "\n";
        if (!v.place.empty()) message += v.place + " ";
        message += v.field + " = " + std::to_string(v.value) + "（范围" + std::to_string(v.min) +
                   "到" + std::to_string(v.max) + "）";
    }
    // With 20 values, 15 lines are listed and this closing line gives the full count of 20, not
    // the 5 left out.
    if (values.size() > kMaxListedValues)
        message += "\n……共" + std::to_string(values.size()) + "项";
    return message;
}

}  // namespace chain
