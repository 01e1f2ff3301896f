/*
 * Builds the preview dock's controls and decides when the preview area looks at the document. The
 * mode, width and shape controls act on the area directly, while changes to the document arrive
 * through an event filter on the followed viewport. A paint there leads to scheduleSync, which
 * gathers paints into one timer shot, and the shot calls the area's sync and times it, so the last
 * duration sets the next wait. Since a hidden dock schedules nothing, showing it syncs at once.
 */
#include "knitgrid/preview/ui/sock_preview_dock.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "knitgrid/document/preview_text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/document/ui/stitch_shape_setting.h"
#include "knitgrid/preview/stitch_tiles.h"
#include "knitgrid/preview/ui/sock_preview_area.h"

namespace knitgrid {
namespace {

constexpr int kStitchWidths[] = {3, 4, 6, 8, 10, 12, 16, 20};
// An index into kStitchWidths, not a width: entries 0 to 4 are 3, 4, 6, 8 and 10, so this has to
// move with them when the list changes.
constexpr int kDefaultStitchWidthIndex = 4;  // 10 pixels, the knitted render's default
constexpr double kShapeStep = 0.05;
// A look at the document quicker than this is made at once after a paint.
constexpr qint64 kQuickSyncMilliseconds = 4;
// The upper limit of the wait, in milliseconds, however long the last look took.
constexpr qint64 kMaxSyncWait = 60;

QToolButton* modeButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

// Gives the controls their starting values before connecting them, so building the dock neither
// writes the shape setting back nor calls into an area that does not exist yet. The price is that
// the area must be given its ratio, width and mode by hand.
CSockPreviewDock::CSockPreviewDock(CKnitgridDoc& doc, QWidget* parent)
    : QDockWidget(parent), m_doc(doc) {
    setObjectName(QStringLiteral("sockPreview"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    auto* contents = new QWidget(this);
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* controls = new QHBoxLayout;
    m_unrolled = modeButton(contents, "previewUnrolled");
    m_tube = modeButton(contents, "previewTube");
    // A button group is exclusive by default, so checking one mode button unchecks the other and
    // modeChosen need read only one of them.
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_unrolled);
    modes->addButton(m_tube);
    m_tube->setChecked(true);
    connect(modes, &QButtonGroup::buttonClicked, this, [this] { modeChosen(); });
    m_widthLabel = new QLabel(contents);
    m_width = new QComboBox(contents);
    m_width->setObjectName(QStringLiteral("previewStitchWidth"));
    // Each width is also stored as the item's data, which lets the handler read the number without
    // parsing the text or knowing the index.
    for (int width : kStitchWidths)
        m_width->addItem(QString::number(width), width);
    m_width->setCurrentIndex(kDefaultStitchWidthIndex);
    m_shapeLabel = new QLabel(contents);
    m_shape = new QDoubleSpinBox(contents);
    m_shape->setObjectName(QStringLiteral("previewStitchShape"));
    m_shape->setRange(preview::kMinStitchRatio, preview::kMaxStitchRatio);
    m_shape->setSingleStep(kShapeStep);
    m_shape->setDecimals(2);
    // The stitch shape is the user's one setting, which the picture import
    // scales by too.
    m_shape->setValue(std::clamp(storedStitchShape(preview::kDefaultStitchRatio),
                                 preview::kMinStitchRatio, preview::kMaxStitchRatio));
    for (QWidget* w : std::initializer_list<QWidget*>{m_unrolled, m_tube, m_widthLabel, m_width,
                                                      m_shapeLabel, m_shape})
        controls->addWidget(w);
    controls->addStretch(1);
    layout->addLayout(controls);

    m_area = new CSockPreviewArea(doc, contents);
    m_area->setStitchRatio(m_shape->value());
    layout->addWidget(m_area, 1);
    m_legend = new QLabel(contents);
    m_legend->setObjectName(QStringLiteral("previewLegend"));
    m_legend->setWordWrap(true);
    QFont small = m_legend->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_legend->setFont(small);
    layout->addWidget(m_legend);
    setWidget(contents);

    connect(m_width, &QComboBox::currentIndexChanged, this,
            [this] { m_area->setStitchWidth(m_width->currentData().toInt()); });
    // A new shape goes two ways: to the area, which shows it, and into the stored setting, from
    // which the next dock starts.
    connect(m_shape, &QDoubleSpinBox::valueChanged, m_area, &CSockPreviewArea::setStitchRatio);
    connect(m_shape, &QDoubleSpinBox::valueChanged, this,
            [](double shape) { storeStitchShape(shape); });
    // The combo box got its index before the connection existed, so no signal has told the area
    // the width.
    m_area->setStitchWidth(m_width->currentData().toInt());
    modeChosen();
    // Comes last because it sets texts on the buttons, labels and legend and a tooltip on the
    // area, all of which must exist.
    applyLanguage();
}

// Checking a button from code does not emit buttonClicked, so the mode has to be passed on
// explicitly.
void CSockPreviewDock::setUnrolled(bool unrolled) {
    (unrolled ? m_unrolled : m_tube)->setChecked(true);
    modeChosen();
}

void CSockPreviewDock::modeChosen() {
    const bool unrolled = m_unrolled->isChecked();
    m_area->setMode(unrolled ? CSockPreviewArea::Mode::Unrolled : CSockPreviewArea::Mode::Tube);
}

void CSockPreviewDock::applyLanguage() {
    const AppState& app = m_doc.app();
    setWindowTitle(loadText(app, text::kSockPreviewMenu));
    m_unrolled->setText(loadText(app, text::kPreviewUnrolled));
    m_tube->setText(loadText(app, text::kPreviewTube));
    m_widthLabel->setText(loadText(app, text::kPreviewStitchWidth));
    m_shapeLabel->setText(loadText(app, text::kPreviewStitchShape));
    m_legend->setText(loadText(app, text::kPreviewKnittingOrder));
    m_area->setToolTip(loadText(app, text::kPreviewHint));
    m_area->update();  // the record bands' texts
}

// Moves the event filter from the former viewport to the new one; a null viewport ends the
// following.
void CSockPreviewDock::followView(QWidget* viewport) {
    if (m_followed != nullptr) m_followed->removeEventFilter(this);
    m_followed = viewport;
    if (viewport != nullptr) viewport->installEventFilter(this);
}

// The filter sees the paint event before the viewport does, so it only schedules the look.
// Returning false lets the viewport go on to paint itself.
bool CSockPreviewDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_followed && event->type() == QEvent::Paint) scheduleSync();
    return false;
}

void CSockPreviewDock::scheduleSync() {
    // Paints that arrive while a look is pending add nothing, as that look will read the document
    // as it is by then.
    if (m_syncPending || isHidden()) return;
    m_syncPending = true;
    // Looking at a very large pattern takes a while: the next look then
    // waits twice as long as the last one took, so the window keeps most of
    // its time for drawing while the preview still follows within a few
    // frames.
    const qint64 lastTook = m_lastSyncMilliseconds;
    // A last look of 3 ms gives no wait, 10 ms gives 20, and 40 ms would give 80 but is held to
    // 60. A wait of 0 still goes through the event loop.
    const int wait = lastTook < kQuickSyncMilliseconds
                         ? 0
                         : static_cast<int>(std::min<qint64>(2 * lastTook, kMaxSyncWait));
    // With the dock as context object, the shot is dropped if the dock is destroyed first.
    QTimer::singleShot(wait, this, [this] {
        // Cleared before the look, so that a paint caused by the look can ask for another.
        m_syncPending = false;
        QElapsedTimer took;
        took.start();
        m_area->sync();
        m_lastSyncMilliseconds = took.elapsed();
    });
}

// The signal goes out while the close event is still being handled; Qt hides the dock only
// afterwards, so a slot must not rely on isHidden() here.
void CSockPreviewDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    emit closed();
}

void CSockPreviewDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // Catches up with changes made while the dock was hidden, when scheduleSync turned requests
    // away.
    m_area->sync();
}

}  // namespace knitgrid
