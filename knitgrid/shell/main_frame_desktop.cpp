// What users bring from every other editor: one Open for every kind of file
// (also for files named on the command line or dropped), a title that names
// the file and shows unsaved changes, the window's state kept between runs,
// zoom keys about the pointer, the active layer from the menu and status
// panes as wide as their texts.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "common/errors.h"
#include "knitgrid/commands/command_ids.h"
#include "knitgrid/commands/command_table.h"
#include "knitgrid/commands/desktop_commands.h"
#include "knitgrid/commands/desktop_text_ids.h"
#include "knitgrid/commands/view_commands.h"
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/open_kind.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/picture/ui/picture_file_commands.h"
#include "knitgrid/shell/color_bar.h"
#include "knitgrid/shell/command_registry.h"
#include "knitgrid/shell/keyboard_help.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/view/edit/view_engine.h"
#include "knitgrid/view/frame/knitted_look.h"
#include "knitgrid/view/frame/status_samples.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {
namespace {

const char* const kProgramTitle = "TarvoPaintKZ V1.2";
const char* const kGeometryKey = "window/geometry";
const char* const kStateKey = "window/state";
const char* const kCellSizeKey = "view/cellSize";
const char* const kFolderGroup = "folders/";
// Room around a pane's text: its sunken frame and a little air.
constexpr int kPaneMargin = 12;
// The state of the bars saved with saveState: a version of our own.
constexpr int kBarStateVersion = 1;

QString fromUtf8(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::filesystem::path pathOfFile(const QString& file) {
    return std::filesystem::path(file.toStdU16String());
}

// The user's settings of this program, beside the recent files list.
std::unique_ptr<QSettings> userSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("TARVO"), QStringLiteral("ZazeduZorovozAZ"));
}

// The first bytes of a file; empty when it cannot be read (the import that
// follows reports why).
std::vector<std::uint8_t> fileHead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.read(static_cast<qint64>(kOpenKindHeadBytes));
    return {bytes.begin(), bytes.end()};
}

}  // namespace

QString CMainFrame::lastFolder(const char* dialogKind) const {
    return userSettings()
        ->value(QLatin1String(kFolderGroup) + QLatin1String(dialogKind))
        .toString();
}

void CMainFrame::rememberFolder(const char* dialogKind, const std::filesystem::path& file) {
    QString folder = QFileInfo(QString::fromStdU16String(file.u16string())).absolutePath();
    userSettings()->setValue(QLatin1String(kFolderGroup) + QLatin1String(dialogKind), folder);
}

bool CMainFrame::confirmReplace() {
    // The one place that decides whether the document may be replaced by a
    // file opened, dropped or named on the command line: unsaved changes are
    // saved, discarded or the opening is cancelled.
    return askBeforeReplacing();
}

void CMainFrame::OnOpen() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(fileNameFilters(m_app.state().LoadText(text::kOpenFileFilter)));
    dialog.setDirectory(lastFolder("open"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().constFirst();
    rememberFolder("open", pathOfFile(path));
    openFile(path);
}

bool CMainFrame::openFile(const QString& path) {
    // A picture may be placed into the open pattern: a floating block is put
    // down first, as before any command on the whole document.
    settleSelection();
    QString suffix = QFileInfo(path).suffix().toLower();
    std::vector<std::uint8_t> head = fileHead(path);
    bool opened = false;
    switch (openKindOf(suffix.toStdString(), head)) {
        case OpenKind::Hly:
            if (!confirmReplace()) return false;
            opened = importHlyFile(pathOfFile(path));
            break;
        case OpenKind::Bitmap8:
            opened = openBitmap(pathOfFile(path));
            break;
        case OpenKind::Picture: {
            // As Import Picture takes it: placed at the view's top-left visible
            // cell, or a new pattern after the same question.
            PictureImportHooks hooks;
            hooks.viewTopLeft.row = engine().geometry().firstRow();
            hooks.viewTopLeft.column = engine().geometry().firstColumn();
            hooks.mayReplacePattern = [this] { return confirmClose(); };
            opened = importPictureFile(this, m_app.document(), pathOfFile(path), hooks);
            if (opened) {
                m_frame.m_saved = false;
                m_colorBar->refresh();
            }
            break;
        }
        case OpenKind::Unknown:
            showPrompt(fromUtf8(formatText(m_app.state().LoadText(text::kCannotOpenAnyFile),
                                           {QDir::toNativeSeparators(path).toStdString()})));
            return false;
    }
    if (opened) showFitted();
    refreshTitle();
    return opened;
}

bool CMainFrame::openBitmap(const std::filesystem::path& path) {
    CKnitgridDoc& doc = m_app.document();
    if (doc.hasPicture()) {
        // Into the open grid, as the pattern import does, or as a pattern of
        // its own.
        QMessageBox box(QMessageBox::Question, m_app.LoadText(text::kPrompt),
                        fromUtf8(formatText(m_app.state().LoadText(text::kOpenBitmapQuestion),
                                            {path.filename().string()})),
                        QMessageBox::Cancel, this);
        QPushButton* into =
            box.addButton(m_app.LoadText(text::kImportIntoPatternButton), QMessageBox::AcceptRole);
        QPushButton* asNew =
            box.addButton(m_app.LoadText(text::kNewPatternButton), QMessageBox::AcceptRole);
        box.setObjectName(QStringLiteral("openBitmapQuestion"));
        box.setDefaultButton(into);
        box.exec();
        if (box.clickedButton() == into) return importPatternBitmapFile(path);
        if (box.clickedButton() != asNew) return false;
    }
    if (!confirmReplace()) return false;
    return openBitmapAsNewPattern(path);
}

bool CMainFrame::openBitmapAsNewPattern(const std::filesystem::path& path) {
    CKnitgridDoc& doc = m_app.document();
    std::optional<LoadedBitmap> loaded = readPatternBitmap(path);
    if (!loaded) return false;
    const Bitmap8& bitmap = loaded->bitmap;
    SizeCheck check = SizeCheck::Ok;
    PatternImportResult result;
    // One undo step: Undo brings back the pattern that was open.
    bool made = recorded(text::kStepImportPatternBmp, true, [&] {
        check = doc.NewFile(bitmap.width, bitmap.height);
        if (check != SizeCheck::Ok) return false;
        result = importPatternBitmap(doc, *loaded);
        return true;
    });
    if (!made) {
        showSizeRefusal(check == SizeCheck::OutOfRange ? text::kSizeOutOfRange
                                                       : text::kSizeTooLarge);
        return false;
    }
    if (result.tooManyColors) showPrompt(m_app.LoadText(text::kTooManyColors));
    layersChanged(ColorsChanged::Yes);
    return true;
}

void CMainFrame::showFitted() {
    m_view->command(commands::kFitToWindow);
}

QString CMainFrame::documentName() const {
    if (!m_app.document().m_hlyPath.empty()) return fromUtf8(m_frame.m_currentName);
    return m_app.LoadText(text::kUnnamed);
}

void CMainFrame::refreshTitle() {
    setWindowFilePath(fromUtf8(m_app.document().m_hlyPath));
    setWindowTitle(documentName() + QStringLiteral("[*] — ") + QLatin1String(kProgramTitle));
    setWindowModified(!m_frame.m_saved);
}

void CMainFrame::zoomCommand(bool in) {
    // A key zooms about the pointer when it is over the view; the buttons
    // and menu items about the view's centre.
    if (m_registry->triggeredByKey()) {
        m_view->zoomAboutPointer(in);
    } else {
        m_view->command(in ? view::command::kZoomIn : view::command::kZoomOut);
    }
}

void CMainFrame::OnZoomIn() {
    zoomCommand(true);
}

void CMainFrame::OnZoomOut() {
    zoomCommand(false);
}

void CMainFrame::refreshZoomState() {
    QAction* knitted = action(view::command::kKnittedLook);
    bool shows = m_view->engine().geometry().cellSize() >= picture::kMinKnittedCellSize;
    knitted->setEnabled(shows);
    const commands::CommandInfo* info = commands::findCommand(view::command::kKnittedLook);
    QString why = shows ? fromUtf8(commands::statusPromptText(*info, m_app.state().languageIndex()))
                        : m_app.LoadText(text::kKnittedLookNeedsZoom);
    knitted->setToolTip(why);
    knitted->setStatusTip(why);
}

// The layer items choose the layer as the colour bar's swatches do: the
// rubber and combo swatches, or for the pattern the feeder last drawn with.
void CMainFrame::chooseLayer(int commandId) {
    view::ColorBarState& bar = m_colorBar->state();
    int colourIndex = bar.currentFeeder >= kTuckIndex ? bar.currentFeeder : kBaseIndex + 1;
    if (commandId == commands::kRubberLayerItem) colourIndex = kRubberIndex;
    if (commandId == commands::kComboLayerItem) colourIndex = kComboIndex;
    m_colorBar->ChooseFeeder(CColorBar::kFirstSwatch + colourIndex);
}

void CMainFrame::OnPatternLayer() {
    chooseLayer(commands::kPatternLayerItem);
}

void CMainFrame::OnRubberLayer() {
    chooseLayer(commands::kRubberLayerItem);
}

void CMainFrame::OnComboLayer() {
    chooseLayer(commands::kComboLayerItem);
}

void CMainFrame::refreshLayerMarks() {
    std::uint8_t layer = m_app.document().m_activeLayer;
    bool picture = layer != kNoPicture;
    const std::pair<int, std::uint8_t> items[] = {{commands::kPatternLayerItem, kPatternLayer},
                                                  {commands::kRubberLayerItem, kRubberLayer},
                                                  {commands::kComboLayerItem, kComboLayer}};
    for (auto [id, itemLayer] : items) {
        action(id)->setEnabled(picture);
        action(id)->setChecked(layer == itemLayer);
    }
}

void CMainFrame::OnKeyboardHelp() {
    showKeyboardHelp(m_app.state(), this);
}

void CMainFrame::sizeStatusPanes() {
    const AppState& state = m_app.state();
    view::PaneSamples samples = view::statusPaneSamples();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        QFontMetrics metrics(m_panes[i]->font());
        int widest = 0;
        for (const view::PaneText& sample : samples[i]) {
            widest = std::max(widest,
                              metrics.horizontalAdvance(fromUtf8(view::formatPane(sample, state))));
        }
        m_panes[i]->setFixedWidth(widest + kPaneMargin);
    }
}

void CMainFrame::saveWindowState() {
    std::unique_ptr<QSettings> settings = userSettings();
    settings->setValue(QLatin1String(kGeometryKey), saveGeometry());
    settings->setValue(QLatin1String(kStateKey), saveState(kBarStateVersion));
    settings->setValue(QLatin1String(kCellSizeKey), m_view->engine().geometry().cellSize());
}

void CMainFrame::restoreWindowState() {
    std::unique_ptr<QSettings> settings = userSettings();
    restoreState(settings->value(QLatin1String(kStateKey)).toByteArray(), kBarStateVersion);
    int cellSize = settings->value(QLatin1String(kCellSizeKey), 0).toInt();
    if (cellSize > 0) m_view->engine().geometry().setCellSize(cellSize);
    refreshCheckMarks();
}

void CMainFrame::showAtStart() {
    QByteArray geometry = userSettings()->value(QLatin1String(kGeometryKey)).toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry)) {
        show();
        return;
    }
    // A first start: maximized. Without a window manager "maximized" means
    // nothing, so the window takes the screen's free area first.
    if (QScreen* shown = screen()) setGeometry(shown->availableGeometry());
    showMaximized();
}

}  // namespace knitgrid
