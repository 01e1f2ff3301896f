#include "chain/model/editor_messages.h"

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
        case EditRefusal::None:
        case EditRefusal::ActionGroupFull:
        case EditRefusal::EmptyValveNumber:
            break;
    }
    return {};
}

std::string fieldRangeMessage(const FieldRefusal& refusal) {
    return "请输入" + std::to_string(refusal.min) + "到" + std::to_string(refusal.max) +
           "之间的整数";
}

}  // namespace chain
