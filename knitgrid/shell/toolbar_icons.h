#pragma once

#include <QIcon>

namespace knitgrid {

// Makes the program's pictures (start-up picture, icon, toolbar buttons)
// readable under ":/"; safe to call more than once.
void loadPictures();

// The picture of a toolbar or pen-bar button, drawn as SVG so that it stays
// sharp at every screen scale; an empty icon for a command without one.
QIcon toolbarIcon(int commandId);

}  // namespace knitgrid
