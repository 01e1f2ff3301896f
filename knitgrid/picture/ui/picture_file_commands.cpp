/*
 * Brings a picture file into the pattern document and writes the pattern out as a PNG. On import
 * the path is decoded in the background, the picture goes to a modal dialog, and the dialog's
 * reduced result is either placed into the open pattern or becomes a new one, as one undo step.
 * Export renders the document at a cell size, turns a refusal into a message, and only then writes
 * the file. The variants with a file dialog merely obtain a path, report it to the caller's hook
 * and hand over to the variants that take one.
 */
#include "knitgrid/picture/ui/picture_file_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "common/errors.h"
#include "knitgrid/document/document_state.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/background_task.h"
#include "knitgrid/document/ui/png_save_dialog.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/picture/picture_colours.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/picture/picture_text_ids.h"
#include "knitgrid/picture/png_writer.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/view/frame/knitted_look.h"

namespace knitgrid {
namespace {

// Goes through UTF-16, so a file name with characters outside the local 8-bit code page survives
// the conversion.
std::filesystem::path pathOf(const QString& name) {
    return std::filesystem::path(name.toStdU16String());
}

QString textOf(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

namespace {

// Reads and decodes the file off the window's thread.
std::optional<picture::DecodedPicture> decodeInBackground(QWidget* parent, const AppState& app,
                                                          const std::filesystem::path& path) {
    // An empty optional means the user cancelled; a picture that was refused still comes back as a
    // value, with ok() false. The caller has to tell the two apart, since only the second gets a
    // message.
    return runInBackground<picture::DecodedPicture>(
        parent, loadText(app, text::kReadingPictureProgress), loadText(app, text::kCancel),
        [path](BackgroundWork& work) {
            // The limits carry the task's cancel flag and progress meter into the reader, so
            // Cancel can take effect while the file is still being read. They refer to `work`, so
            // they must not outlive this call.
            picture::PictureLimits limits;
            limits.cancelled = [&work] { return work.cancelled(); };
            limits.progress = work.meter();
            return picture::readPictureFile(path, limits);
        });
}

// Carries out what the accepted dialog decided and returns whether the document changed. The
// result is a reference into the dialog, which therefore has to stay alive until this returns.
bool applyImport(QWidget* parent, CKnitgridDoc& doc, const std::filesystem::path& path,
                 const CImportPictureDlg& dialog, const PictureImportHooks& hooks) {
    const AppState& app = doc.app();
    const picture::ImportPictureModel::Result& result = dialog.result();
    if (dialog.placesIntoPattern()) {
        // One undo step, which keeps the state it replaced.
        bool placed = runRecorded(doc, StateParts::TablesAndLayers, text::kStepImportPicture, [&] {
            return picture::placeReducedPicture(doc, result.reduced, hooks.viewTopLeft.row,
                                                hooks.viewTopLeft.column, result.feeders);
        });
        if (!placed) showPrompt(parent, app, loadText(app, text::kNoFreeColourIndex));
        return placed;
    }
    // Asked before anything is touched, so a refusal leaves the document as it was. Without an
    // open pattern, or without a hook, the import goes ahead unasked.
    if (doc.hasPicture() && hooks.mayReplacePattern && !hooks.mayReplacePattern()) return false;
    // The new pattern replaces the open one as one undo step.
    DocumentState before = captureDocument(doc, StateParts::TablesAndLayers);
    doc.m_history.beginCommand();
    SizeCheck made = doc.NewFile(result.reduced.width, result.reduced.height);
    doc.m_history.endCommand();
    // Leaving here skips pushDocument below, so a size that NewFile refuses adds no import step to
    // the history; the message names the largest side and cell count.
    if (made != SizeCheck::Ok) {
        showPrompt(parent, app,
                   textOf(formatText(
                       app.LoadText(text::kPictureTooLarge),
                       {static_cast<long long>(kMaxSide), static_cast<long long>(kMaxGridCells)})));
        return false;
    }
    // In no pattern file yet: Save offers the picture's name.
    doc.m_fileTitle = path.stem().string();
    // Running out of colours is only reported: the import carries on and still counts as a change.
    PatternImportResult imported = picture::importReducedPicture(doc, path, result.reduced);
    if (imported.tooManyColors) showPrompt(parent, app, loadText(app, text::kTooManyColors));
    // One chosen feeder is enough to apply the whole list; when every entry is kNoSlot,
    // m_importedSlots is not assigned here.
    const bool anyFeeder = std::any_of(result.feeders.begin(), result.feeders.end(),
                                       [](int slot) { return slot != picture::kNoSlot; });
    if (anyFeeder) {
        auto remembered = picture::applyFeeders(doc, result.reduced, result.feeders);
        doc.m_importedSlots.assign(remembered.begin(), remembered.end());
    }
    // Pushed last, with the state captured before NewFile, so that undoing goes back past the new
    // grid, the picture and the feeders together.
    doc.m_history.pushDocument(doc, std::move(before), text::kStepImportPicture);
    return true;
}

}  // namespace

bool importPictureFile(QWidget* parent, CKnitgridDoc& doc, const std::filesystem::path& path,
                       const PictureImportHooks& hooks) {
    const AppState& app = doc.app();
    std::optional<picture::DecodedPicture> decoded;
    try {
        decoded = decodeInBackground(parent, app, path);
    } catch (const common::FileError& error) {
        showPrompt(parent, app, fileErrorText(app, error));
        return false;
    }
    if (!decoded) return false;  // cancelled
    if (!decoded->ok()) {
        showPrompt(parent, app, textOf(picture::pictureRefusalMessage(app, *decoded)));
        return false;
    }
    // Stays empty when no pattern is open, so the dialog gets no place target. Otherwise the
    // caller supplies the top-left cell and the pattern's size is filled in here from the
    // document.
    std::optional<picture::PlaceTarget> place;
    if (doc.hasPicture()) {
        place = hooks.viewTopLeft;
        place->patternWidth = doc.m_width;
        place->patternHeight = doc.m_height;
    }
    CImportPictureDlg dialog(app, std::move(decoded->picture), doc.m_machineType, place, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    return applyImport(parent, doc, path, dialog, hooks);
}

bool importPicture(QWidget* parent, CKnitgridDoc& doc, const PictureImportHooks& hooks) {
    QString name =
        QFileDialog::getOpenFileName(parent, loadText(doc.app(), text::kImportPictureCaption),
                                     hooks.folder, loadText(doc.app(), text::kPictureFileFilter));
    if (name.isEmpty()) return false;
    if (hooks.chosen) hooks.chosen(pathOf(name));
    return importPictureFile(parent, doc, pathOf(name), hooks);
}

bool exportPictureFile(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted,
                       const std::filesystem::path& path) {
    const AppState& app = doc.app();
    // Below the smallest knitted cell size the request for stitches is dropped without a message,
    // and the ordinary view is drawn instead.
    bool stitches = knitted && cellSize >= picture::kMinKnittedCellSize;
    picture::PatternPicture drawn = stitches ? picture::renderKnittedPattern(doc, cellSize)
                                             : picture::renderPatternView(doc, cellSize);
    // Every refusal returns before the file is opened for writing, so an existing file at that
    // path is not touched by a picture that could not be drawn.
    switch (drawn.refusal) {
        case picture::PatternPictureRefusal::None:
            break;
        case picture::PatternPictureRefusal::NoPicture:
            showPrompt(parent, app, loadText(app, text::kNoPicture));
            return false;
        case picture::PatternPictureRefusal::TooLarge:
        case picture::PatternPictureRefusal::BadCellSize:
            showPrompt(parent, app, loadText(app, text::kPatternPictureTooLarge));
            return false;
    }
    try {
        picture::writePngFile(path, drawn.image);
    } catch (const common::FileError& error) {
        showPrompt(parent, app,
                   loadText(app, text::kPictureNotWritten) + '\n' + fileErrorText(app, error));
        return false;
    } catch (const std::exception& error) {
        // Other failures carry only what(), which is read in the local 8-bit encoding, unlike
        // textOf, which expects UTF-8.
        showPrompt(
            parent, app,
            loadText(app, text::kPictureNotWritten) + '\n' + QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

bool exportPicture(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted,
                   const PictureExportFolder& folder) {
    const AppState& app = doc.app();
    // The pattern's own name with the picture's extension.
    QFileInfo pattern(
        QString::fromStdString(doc.m_hlyPath.empty() ? doc.m_fileTitle : doc.m_hlyPath));
    QString suggested = folder.folder;
    // With neither a path nor a title there is no base name, and the dialog is given just the
    // folder. Otherwise only the last extension is replaced: a pattern saved as scarf.v2.hly is
    // offered as scarf.v2.png in its own directory.
    if (!pattern.completeBaseName().isEmpty()) {
        // A pattern with a file of its own is offered beside it; an untitled
        // one in the folder last used.
        const QDir dir =
            doc.m_hlyPath.empty() && !folder.folder.isEmpty() ? QDir(folder.folder) : pattern.dir();
        suggested = dir.filePath(pattern.completeBaseName() + QStringLiteral(".png"));
    }
    const QString name =
        askPngSaveName(parent, QString(), suggested, loadText(app, text::kPngFileFilter));
    if (name.isEmpty()) return false;
    // The hook hears of the choice before the export runs, so it is told even if writing then
    // fails.
    if (folder.chosen) folder.chosen(pathOf(name));
    return exportPictureFile(parent, doc, cellSize, knitted, pathOf(name));
}

}  // namespace knitgrid
