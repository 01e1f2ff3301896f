#pragma once

#include <filesystem>

class QWidget;

namespace knitgrid {

class CKnitgridDoc;

// Import picture of a chosen file: a refused picture shows its message and
// changes nothing; otherwise the import dialog, and on OK the reduced picture
// is imported as the pattern bitmap import takes one (into a new grid of the
// picture's size when there is none). Returns whether the document changed.
bool importPictureFile(QWidget* parent, CKnitgridDoc& doc, const std::filesystem::path& path);
// The same after a file dialog; false when it is cancelled.
bool importPicture(QWidget* parent, CKnitgridDoc& doc);

// Export picture: a PNG of the pattern as the view draws it at `cellSize`
// (the whole frame, control columns and grid included), or the knitted
// stitches alone when `knitted` is on at a cell size that shows them.
// Failures show a message box. Returns whether the file was written.
bool exportPictureFile(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted,
                       const std::filesystem::path& path);
// The same after a save dialog; false when it is cancelled.
bool exportPicture(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted);

}  // namespace knitgrid
