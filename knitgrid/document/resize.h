#pragma once

#include <optional>

namespace knitgrid {

class CKnitgridDoc;

// Resize: refuses with text 2156 when there is no picture, and with the size
// dialog's texts when the new size cannot be held (2170, to be filled with 1
// and kMaxSide; 2171, with kMaxGridCells); the document stays as it was then. Otherwise every cycle
// record in use that ended at the old bottom row follows the new one, the layers keep their
// top-left cells and their control area, new cells are 1F with no marks and controls off, and undo
// starts afresh. Returns 0 or the refusal's text id.
int resizeDocument(CKnitgridDoc& doc, int width, int height);

// The cycle records in use whose end row is `oldHeight` end at `newHeight`
// and gain newHeight − oldHeight cycles, in 16-bit arithmetic.
void followHeightInCycles(CKnitgridDoc& doc, int oldHeight, int newHeight);

// Dialog 165: the radio buttons "5F机型", "6F机型", "8F机型" stand for the
// machine types 5, 6 and 7.
namespace machine_type_dialog {
constexpr int kButton5F = 1158;
constexpr int kButton6F = 1159;
constexpr int kButton8F = 1160;
// The button selected on opening; none for a value other than 5, 6 or 7.
std::optional<int> buttonFor(int machineType);
int machineTypeOf(int button);
}  // namespace machine_type_dialog

// The machine type command after dialog 165's OK.
void applyMachineTypeCommand(CKnitgridDoc& doc, int chosen);

}  // namespace knitgrid
