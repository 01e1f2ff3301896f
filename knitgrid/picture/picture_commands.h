#pragma once

#include "knitgrid/view/view_commands.h"

// Command ids of the picture commands of the File menu and of its recent
// files list (the knitted look of the View menu is a view command).
namespace knitgrid::picture::command {

constexpr int kImportPicture = 32871;
constexpr int kExportPicture = 32872;
// Entry i of the recent files list (0 the newest) has id kFirstRecentFile + i.
constexpr int kFirstRecentFile = 32880;
constexpr int kLastRecentFile = 32887;

using view::command::kKnittedLook;

}  // namespace knitgrid::picture::command
