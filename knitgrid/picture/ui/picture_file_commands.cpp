#include "knitgrid/picture/ui/picture_file_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <exception>

#include "common/errors.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/picture/pattern_picture.h"
#include "knitgrid/picture/picture_import.h"
#include "knitgrid/picture/png_writer.h"
#include "knitgrid/picture/ui/import_picture_dlg.h"
#include "knitgrid/view/frame/knitted_look.h"

namespace knitgrid {
namespace {

std::filesystem::path pathOf(const QString& name) {
    return std::filesystem::path(name.toStdU16String());
}

QString textOf(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

bool importPictureFile(QWidget* parent, CKnitgridDoc& doc, const std::filesystem::path& path) {
    const AppState& app = doc.app();
    picture::DecodedPicture decoded;
    try {
        decoded = picture::readPictureFile(path);
    } catch (const common::FileError& error) {
        showPrompt(parent, app, fileErrorText(app, error));
        return false;
    }
    if (!decoded.ok()) {
        showPrompt(parent, app, textOf(picture::pictureRefusalMessage(app, decoded)));
        return false;
    }
    CImportPictureDlg dialog(app, std::move(decoded.picture), parent);
    dialog.setColourLimit(picture::machineColourLimit(doc.m_machineType));
    if (dialog.exec() != QDialog::Accepted) return false;
    PatternImportResult imported =
        picture::importReducedPicture(doc, path, dialog.reducedPicture());
    if (imported.tooManyColors) showPrompt(parent, app, loadText(app, text::kTooManyColors));
    return true;
}

bool importPicture(QWidget* parent, CKnitgridDoc& doc) {
    QString name =
        QFileDialog::getOpenFileName(parent, loadText(doc.app(), text::kImportPictureCaption),
                                     QString(), loadText(doc.app(), text::kPictureFileFilter));
    if (name.isEmpty()) return false;
    return importPictureFile(parent, doc, pathOf(name));
}

bool exportPictureFile(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted,
                       const std::filesystem::path& path) {
    const AppState& app = doc.app();
    bool stitches = knitted && cellSize >= picture::kMinKnittedCellSize;
    picture::PatternPicture drawn = stitches ? picture::renderKnittedPattern(doc, cellSize)
                                             : picture::renderPatternView(doc, cellSize);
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
        showPrompt(
            parent, app,
            loadText(app, text::kPictureNotWritten) + '\n' + QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

bool exportPicture(QWidget* parent, const CKnitgridDoc& doc, int cellSize, bool knitted) {
    const AppState& app = doc.app();
    // The pattern's own name with the picture's extension.
    QFileInfo pattern(
        QString::fromStdString(doc.m_hlyPath.empty() ? doc.m_fileTitle : doc.m_hlyPath));
    QString suggested;
    if (!pattern.completeBaseName().isEmpty())
        suggested = pattern.dir().filePath(pattern.completeBaseName() + QStringLiteral(".png"));
    QString name = QFileDialog::getSaveFileName(parent, QString(), suggested,
                                                loadText(app, text::kPngFileFilter));
    if (name.isEmpty()) return false;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".png");
    return exportPictureFile(parent, doc, cellSize, knitted, pathOf(name));
}

}  // namespace knitgrid
