/*
 * Converts valve settings into needle positions and tests them against the limits that a
 * neighbouring step with a nonzero direction imposes. The feeder, yarn and action functions check
 * their indices, work out a position and hand it to ChainProgram::timingWarning, which decides. A
 * setting that yields no position raises no warning.
 */
#include "chain/model/timing.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "chain/model/name_tables.h"

namespace chain {
namespace {

constexpr int kDegreesPerTurn = 360;
// After a picker step the first plain step must not reach back into the first
// four ninths of the cylinder.
constexpr int kAfterPickerNumerator = 4;
constexpr int kAfterPickerDenominator = 9;

bool validStep(int stepIndex) {
    return stepIndex >= 0 && stepIndex < kMaxSteps;
}

int directionOf(const ChainProgram& program, int stepIndex) {
    return program.steps[static_cast<std::size_t>(stepIndex)].direction;
}

// The needle position of a setting with needle `needle` on valve entry `entry`.
std::optional<int> settingPosition(const ChainProgram& program, std::optional<int> entry,
                                   int needle) {
    if (!entry || needle == kLinkedValue) return std::nullopt;
    // The needle is already a needle count, so only the valve angle is scaled: needle 10 on a
    // valve at 90 degrees with 200 needles gives 10 + 90 * 200 / 360 = 60.
    return needle + program.valveAngle(*entry) * program.totalNeedles / kDegreesPerTurn;
}

}  // namespace

bool ChainProgram::timingWarning(int stepIndex, int position) const {
    if (!validStep(stepIndex)) return false;
    const int n = totalNeedles;
    const int direction = directionOf(*this, stepIndex);
    if (stepIndex >= 1 && direction == 0 && directionOf(*this, stepIndex - 1) != 0) {
        // With 360 needles the limit is 160, so 159 warns and 160 does not. Returning here means a
        // plain step between two picker steps is tested against the earlier one only.
        return position < kAfterPickerNumerator * n / kAfterPickerDenominator;
    }
    // The kMaxSteps bound keeps the look-ahead inside the step table whatever stepCount says.
    if (direction == 0 && stepIndex + 1 < stepCount && stepIndex + 1 < kMaxSteps &&
        directionOf(*this, stepIndex + 1) != 0) {
        const int posPos = steps[static_cast<std::size_t>(stepIndex)].posPos;
        // With 200 needles and posPos 90 the limit is 200 + 50 = 250, and 251 is the first
        // position to warn.
        return position > n + posPos * n / kDegreesPerTurn;
    }
    return false;
}

bool feederTimingWarning(const ChainProgram& program, int stepIndex, int feeder) {
    if (!validStep(stepIndex) || feeder < 0 || feeder >= kFeederCount) return false;
    const ChainStep& step = program.steps[static_cast<std::size_t>(stepIndex)];
    auto position = settingPosition(program, feederValveEntry(feeder),
                                    step.feeders[static_cast<std::size_t>(feeder)].needle);
    return position && program.timingWarning(stepIndex, *position);
}

bool yarnTimingWarning(const ChainProgram& program, int stepIndex, int yarn) {
    if (!validStep(stepIndex) || yarn < 0 || yarn >= kYarnCount) return false;
    const ChainStep& step = program.steps[static_cast<std::size_t>(stepIndex)];
    auto position = settingPosition(program, yarnValveEntry(yarn),
                                    step.yarns[static_cast<std::size_t>(yarn)].needle);
    return position && program.timingWarning(stepIndex, *position);
}

// Both parts are degrees here, so their sum is scaled: 90 plus 30 with 300 needles gives position
// 100. Valves count from 1, table entries from 0.
bool actionTimingWarning(const ChainProgram& program, int stepIndex, const ValveAction& action) {
    if (action.angle == kLinkedValue || !isValidValve(action.valve)) return false;
    // Two 16-bit angles times a needle count read from a file can pass 32 bits.
    const std::int64_t position =
        std::int64_t{action.angle + program.valveAngle(action.valve - 1)} * program.totalNeedles /
        kDegreesPerTurn;
    // Clamping keeps an oversized position on its own side of the limit, where plain narrowing
    // could flip its sign.
    return program.timingWarning(
        stepIndex, static_cast<int>(std::clamp<std::int64_t>(position, INT32_MIN, INT32_MAX)));
}

}  // namespace chain
