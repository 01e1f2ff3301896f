#pragma once

#include <string>
#include <string_view>

#include "chain/model/field_table.h"

// Tooltips of the chain editor's controls: what each sets and, for the edit
// fields, the range it accepts. Chinese, like the editor's messages.
namespace chain {

// "转速（Speed）：0到380"; a field holding a value from a file outside its
// range adds a line naming that value.
std::string fieldToolTip(FieldId id, bool outOfRange, int value);

// The tooltip of a button, list or clickable label by its control id; empty
// for an id without one.
std::string_view controlToolTip(int controlId);

}  // namespace chain
