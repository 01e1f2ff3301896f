/*
 * Runs a modal save dialog for one PNG file and returns the chosen path.
 */
#include "knitgrid/document/ui/png_save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace knitgrid {

QString askPngSaveName(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filter) {
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setNameFilter(filter);
    const QFileInfo offered(suggested);
    // A folder only sets where the dialog starts. A file is split: "/a/b.png" opens "/a" with
    // "b.png" filled in. An empty suggestion leaves the dialog's own defaults.
    if (offered.isDir()) {
        dialog.setDirectory(suggested);
    } else if (!suggested.isEmpty()) {
        dialog.setDirectory(offered.absolutePath());
        dialog.selectFile(offered.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace knitgrid
