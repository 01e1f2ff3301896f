#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "knitgrid/picture/import_picture_model.h"

class QWidget;

namespace knitgrid {

class CKnitgridDoc;

// What the window tells the import: the view's top-left visible cell (where
// a picture placed into the open pattern goes), and the question to ask
// before a new pattern replaces the open one (false keeps it).
struct PictureImportHooks {
    picture::PlaceTarget viewTopLeft;
    std::function<bool()> mayReplacePattern;
    // The folder the file dialog opens in (the last one used), and who is
    // told of the file chosen there.
    QString folder;
    std::function<void(const std::filesystem::path&)> chosen;
};

// Where the export dialog starts when the pattern has no file of its own,
// and who is told of the file chosen there.
struct PictureExportFolder {
    QString folder;
    std::function<void(const std::filesystem::path&)> chosen;
};

// Import picture of a chosen file: decoded in the background (progress and
// Cancel); a refused picture shows its message and changes nothing;
// otherwise the import dialog, and on OK a new pattern of the target size,
// or the picture placed into the open pattern (one undo step), with the
// chosen feeders applied as dialog 130 applies them. Returns whether the
// document changed.
bool importPictureFile(QWidget* parent, CKnitgridDoc& doc, const std::filesystem::path& path,
                       const PictureImportHooks& hooks = {});
// The same after a file dialog; false when it is cancelled.
bool importPicture(QWidget* parent, CKnitgridDoc& doc, const PictureImportHooks& hooks = {});

// Export picture: a PNG of the pattern as the view draws it at `cellSize`
// (the whole frame, control columns and grid included), or the knitted
// stitches alone when `knitted` is on at a cell size that shows them.
// Failures show a message box. Returns whether the file was written.
bool exportPictureFile(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted,
                       const std::filesystem::path& path);
// The same after a save dialog; false when it is cancelled.
bool exportPicture(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted,
                   const PictureExportFolder& folder = {});

}  // namespace knitgrid
