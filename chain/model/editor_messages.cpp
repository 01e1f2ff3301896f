/*
 * Turns refusals and numbers from editing into the Chinese text shown to the user. The functions
 * keep no state and report "nothing to say" as an empty result, which the caller has to check
 * before showing a message.
 */
#include "chain/model/editor_messages.h"

#include "chain/model/chain_program.h"
#include "chain/model/field_table.h"

namespace chain {

std::string_view refusalMessage(EditRefusal refusal) {
    switch (refusal) {
        case EditRefusal::StepCapacity:
            return "步数已满200步，不能再增加";
        case EditRefusal::StepCopyRange:
            return "复制范围不对：须 1≤From≤Step to≤步数，1≤Copy to≤步数+1，且复制后不超过200步";
        case EditRefusal::ImportCapacity:
            return "导入后步数将超过200步，不能导入";
        case EditRefusal::ActionGroupNumber:
            return "动作组号须在1到40之间";
        case EditRefusal::NeedleRunRange:
            return "起始针号不能大于结束针号";
        case EditRefusal::ActionGroupFull:
            // Said, so that an action typed into a full group is not
            // thought added.
            return "动作组已满27个动作，不能再增加";
        case EditRefusal::None:
        // An empty valve number is refused silently: it shares the empty result with None, so the
        // text alone cannot tell a refusal from success.
        case EditRefusal::EmptyValveNumber:
            break;
    }
    return {};
}

std::string fieldRangeMessage(const FieldRefusal& refusal) {
    return numberRangeMessage(refusal.min, refusal.max);
}

std::string numberRangeMessage(long long min, long long max) {
    return "请输入" + std::to_string(min) + "到" + std::to_string(max) + "之间的整数";
}

// Step indices count from 0 but are shown from 1, so 0 and 4 are listed as "1、5". The separator
// goes in front of every entry but the first.
std::string heldNeedlesMessage(std::span<const int> heldSteps) {
    if (heldSteps.empty()) return {};
    std::string steps;
    for (int step : heldSteps) {
        if (!steps.empty()) steps += "、";
        steps += std::to_string(step + 1);
    }
    const std::string limit = std::to_string(kMaxNeedle);
    return "第" + steps + "步的针号按新针数将超过" + limit + "，已设为" + limit;
}

}  // namespace chain
