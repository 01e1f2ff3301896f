/*
 * Gives a new program its default valve names and answers lookups on it, where a number outside
 * the table yields an empty or zero result instead of an error.
 */
#include "chain/model/chain_program.h"

#include "chain/model/name_tables.h"

namespace chain {

int ActionGroup::usedCount() const {
    int count = 0;
    for (const ValveAction& action : actions) {
        if (!action.isEmpty()) ++count;
    }
    return count;
}

ChainProgram::ChainProgram() {
    const auto& defaults = defaultValveNames();
    for (std::size_t i = 0; i < valveNames.size(); ++i)
        valveNames[i] = std::string(defaults[i]);
}

std::string_view ChainProgram::valveName(int valveNumber) const {
    if (!isValidValve(valveNumber)) return {};
    // Valve numbers start at 1, so valve 72 reads element 71.
    return valveNames[static_cast<std::size_t>(valveNumber - 1)];
}

int ChainProgram::valveAngle(int entryIndex) const {
    if (entryIndex < 0 || entryIndex >= kValveCount) return 0;
    return valveEntries[static_cast<std::size_t>(entryIndex)].angle;
}

}  // namespace chain
