#pragma once

#include <QString>

class QWidget;

namespace knitgrid {

// Asks where to save a PNG picture, offering `suggested` (a file, or a folder
// to start in). A name typed without an extension gets ".png" before the
// dialog looks for an existing file, so the question whether to replace one
// is asked of the file that will be written. Empty when cancelled.
QString askPngSaveName(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filter);

}  // namespace knitgrid
