/*
 * Lets the user turn a decoded picture into a pattern grid, with size, placement, colours and
 * feeders beside a live preview. The settings widgets write into m_model, and showSize() writes
 * the grid the model worked out back into the boxes with their signals blocked. A change that
 * affects the preview restarts m_previewTimer; its timeout starts a job in m_runner, and
 * m_previewPoll collects the result for showPreview(). accept() reduces the whole grid in the
 * background on a copy of the model and leaves the outcome in m_result.
 */
#include "knitgrid/picture/ui/import_picture_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <exception>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/background_task.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/document/ui/stitch_shape_setting.h"
#include "knitgrid/picture/picture_text_ids.h"
#include "knitgrid/picture/ui/stitch_preview.h"

namespace knitgrid {
namespace {

// Settings gathered for this long before the preview follows, so that a
// spin box held down does not reduce at every step.
constexpr int kPreviewDelayMilliseconds = 40;
// How often the window looks whether the preview's worker is done.
constexpr int kPreviewPollMilliseconds = 10;
// One notch of a mouse wheel, in the units of QWheelEvent::angleDelta.
constexpr int kWheelNotch = 120;
constexpr int kSwatchSide = 28;
constexpr int kSwatchesPerRow = 8;
// Heights for a stitch of width 1. The ratio box and savedStitchRatio() share these bounds, so a
// stored shape is taken only when the box can show it.
constexpr double kMinStitchHeight = 0.2;
constexpr double kMaxStitchHeight = 5.0;
// sizeGroup() has to add this entry first: the needle presets follow it, so preset i of
// kNeedlePresets sits at index i + 1.
constexpr int kPictureSizeEntry = 0;

QString filledText(const AppState& app, int id, std::initializer_list<TextArg> values) {
    return QString::fromStdString(formatText(app.LoadText(id), values));
}

QIcon swatchIcon(const PaletteEntry& entry, bool chosen) {
    QPixmap pixmap(kSwatchSide, kSwatchSide);
    pixmap.fill(QColor(entry.red, entry.green, entry.blue));
    // Black and white together keep the mark visible on dark and light yarn colours alike.
    if (chosen) {
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 3));
        // drawRect() reaches one pixel past its width, so this outline runs from 1 to 26, and the
        // 3-pixel pen widens it to 0 to 27, the full side of 28. The white line runs from 3 to 24,
        // just inside the black.
        painter.drawRect(1, 1, kSwatchSide - 3, kSwatchSide - 3);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(3, 3, kSwatchSide - 7, kSwatchSide - 7);
    }
    return QIcon(pixmap);
}

// "1F", "1C1" .. "6C3" by slot; rubber, combo and tuck by their texts.
QString slotName(const AppState& app, int slot) {
    if (slot == 0) return QStringLiteral("1F");
    if (slot == ColorConfigModel::kRubberSlot) return loadText(app, text::kRubberName);
    if (slot == ColorConfigModel::kComboSlot) return loadText(app, text::kComboName);
    if (slot == ColorConfigModel::kTuckSlot) return loadText(app, text::kTuckName);
    // The named slots are ruled out above, so what is left counts from slot 1, carrier by carrier.
    // With three feeders to a carrier, slot 5 gives carrier 4 / 3 + 1 = 2 and feeder 4 % 3 + 1 =
    // 2, "2C2".
    const int carrier = (slot - 1) / kFeedersPerCarrier + 1;
    const int feeder = (slot - 1) % kFeedersPerCarrier + 1;
    return QStringLiteral("%1C%2").arg(carrier).arg(feeder);
}

}  // namespace

picture::StitchRatio CImportPictureDlg::savedStitchRatio() {
    const double height = storedStitchShape(picture::StitchRatio{}.height);
    // A stored height out of bounds gives the default ratio as a whole rather than the nearest
    // bound.
    if (height < kMinStitchHeight || height > kMaxStitchHeight) return {};
    return {1.0, height};
}

void CImportPictureDlg::saveStitchRatio(picture::StitchRatio ratio) {
    // One number is stored, the height for a width of 1, which is how savedStitchRatio() reads it
    // back: 2 wide by 3 high becomes 1.5.
    storeStitchShape(ratio.height / ratio.width);
}

CImportPictureDlg::CImportPictureDlg(const AppState& app, picture::RgbaPicture decoded,
                                     int machineType, std::optional<picture::PlaceTarget> place,
                                     QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_model(std::move(decoded), machineType, place),
      m_previewTimer(new QTimer(this)),
      m_previewPoll(new QTimer(this)) {
    setWindowTitle(loadText(app, text::kImportPictureCaption));
    setObjectName(QStringLiteral("importPictureDialog"));
    // Has to come before sizeGroup(), which fills the ratio box from the model.
    m_model.setStitchRatio(savedStitchRatio());
    // Starting a running timer begins its wait anew, so changes less than 40 ms apart end in a
    // single startPreview() after the last one.
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(kPreviewDelayMilliseconds);
    connect(m_previewTimer, &QTimer::timeout, this, [this] { startPreview(); });
    m_previewPoll->setInterval(kPreviewPollMilliseconds);
    connect(m_previewPoll, &QTimer::timeout, this, [this] { collectPreview(); });

    auto* settings = new QVBoxLayout;
    // The groups create the widgets that schedulePreview() and showSize() use. All four must exist
    // before the preset is chosen below, because its signal runs both methods.
    settings->addWidget(sizeGroup());
    settings->addWidget(placementGroup());
    settings->addWidget(colourGroup());
    settings->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(settings);
    columns->addWidget(previewGroup(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(okCancelButtons(this, app));

    // A pattern for a sock machine starts at a usual needle count.
    m_presets->setCurrentIndex(std::distance(picture::kNeedlePresets.begin(),
                                             std::find(picture::kNeedlePresets.begin(),
                                                       picture::kNeedlePresets.end(), 144)) +
                               1);
    // Even the first preview is computed in the background: a large photo
    // opens the dialog at once, its preview following.
    startPreview();
}

QWidget* CImportPictureDlg::sizeGroup() {
    auto* group = new QGroupBox(loadText(m_app, text::kTargetSizeGroup));
    m_presets = new QComboBox;
    m_presets->setObjectName(QStringLiteral("sizePresets"));
    m_presets->addItem(loadText(m_app, text::kPictureSizePreset));
    for (int needles : picture::kNeedlePresets)
        m_presets->addItem(
            filledText(m_app, text::kNeedlesPreset, {static_cast<long long>(needles)}), needles);
    m_needles = new QSpinBox;
    m_courses = new QSpinBox;
    for (QSpinBox* box : {m_needles, m_courses})
        box->setRange(1, kMaxSide);
    m_keep = new QCheckBox(loadText(m_app, text::kKeepProportions));
    m_keep->setChecked(true);
    m_ratio = new QDoubleSpinBox;
    m_ratio->setRange(kMinStitchHeight, kMaxStitchHeight);
    m_ratio->setSingleStep(0.05);
    m_ratio->setDecimals(2);
    m_ratio->setValue(m_model.stitchRatio().height / m_model.stitchRatio().width);

    auto* form = new QFormLayout(group);
    form->addRow(m_presets);
    form->addRow(loadText(m_app, text::kNeedlesLabel), m_needles);
    form->addRow(loadText(m_app, text::kCoursesLabel), m_courses);
    form->addRow(m_keep);
    form->addRow(loadText(m_app, text::kStitchShapeLabel), m_ratio);

    // Connected only after the widgets have their first values. Filling them signals too
    // (setRange() alone moves a spin box from 0 to 1), and that would reach the model as an edit
    // by the user.
    connect(m_presets, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The picture-size entry carries no item data, and toInt() would make 0 needles of it, so
        // it is told apart by its index.
        if (index == kPictureSizeEntry)
            m_model.setPictureSize();
        else
            m_model.setNeedles(m_presets->itemData(index).toInt());
        schedulePreview();
    });
    connect(m_needles, &QSpinBox::valueChanged, this, [this](int value) {
        m_model.setNeedles(value);
        schedulePreview();
    });
    connect(m_courses, &QSpinBox::valueChanged, this, [this](int value) {
        m_model.setCourses(value);
        schedulePreview();
    });
    connect(m_keep, &QCheckBox::toggled, this, [this](bool keep) {
        m_model.setKeepProportions(keep);
        schedulePreview();
    });
    // The box holds the height alone, for a width fixed at 1: 1.25 means a stitch a quarter taller
    // than it is wide.
    connect(m_ratio, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        m_model.setStitchRatio({1.0, height});
        schedulePreview();
    });
    return group;
}

QWidget* CImportPictureDlg::placementGroup() {
    auto* group = new QGroupBox(loadText(m_app, text::kPlacementGroup));
    m_new = new QRadioButton(loadText(m_app, text::kNewPatternChoice));
    // The text needs numbers even without a target, so a default one fills in. Rows and columns
    // count from 0 in the target and from 1 in the text.
    const picture::PlaceTarget target = m_model.placeTarget().value_or(picture::PlaceTarget{});
    m_place = new QRadioButton(filledText(
        m_app, text::kPlaceIntoPatternChoice,
        {static_cast<long long>(target.row + 1), static_cast<long long>(target.column + 1)}));
    m_place->setEnabled(m_model.canPlace());
    m_new->setChecked(true);
    m_cutNote = new QLabel(loadText(m_app, text::kPlacedPictureCut));
    m_cutNote->setWordWrap(true);
    m_cutNote->setVisible(false);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_new);
    layout->addWidget(m_place);
    layout->addWidget(m_cutNote);
    // One connection serves both choices: radio buttons in the same group box exclude each other,
    // so choosing m_new switches m_place off. The placement leaves the reduced picture alone,
    // hence showSize() and no new preview.
    connect(m_place, &QRadioButton::toggled, this, [this](bool place) {
        m_model.setPlaceIntoPattern(place);
        showSize();
    });
    return group;
}

QWidget* CImportPictureDlg::colourGroup() {
    auto* group = new QGroupBox(loadText(m_app, text::kSwatchesGroup));
    m_colours = new QSpinBox;
    m_colours->setObjectName(QStringLiteral("colourCount"));
    m_colours->setRange(picture::kMinReducedColours,
                        picture::machineColourLimit(m_model.machineType()));
    m_colours->setValue(m_model.reduceOptions().colours);
    m_dither = new QCheckBox(loadText(m_app, text::kDitherSwitch));
    auto* form = new QFormLayout;
    form->addRow(loadText(m_app, text::kColourCountLabel), m_colours);
    form->addRow(m_dither);
    // The common parent of swatches and feeder choosers, so that one setEnabled() call covers them
    // all. rebuildSwatches() fills it.
    m_swatchBox = new QWidget;
    m_swatchLayout = new QGridLayout(m_swatchBox);
    m_swatchLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addWidget(m_swatchBox);
    // The model takes the reduce options as a whole, so either control sends both values.
    auto reduceChanged = [this] {
        m_model.setReduceOptions({m_colours->value(), m_dither->isChecked()});
        schedulePreview();
    };
    connect(m_colours, &QSpinBox::valueChanged, this, reduceChanged);
    connect(m_dither, &QCheckBox::toggled, this, reduceChanged);
    return group;
}

QWidget* CImportPictureDlg::previewGroup() {
    auto* box = new QWidget;
    m_preview = new CStitchPreview;
    m_previewArea = new QScrollArea;
    m_previewArea->setObjectName(QStringLiteral("previewArea"));
    m_previewArea->setWidget(m_preview);
    // Lets the area take the keyboard by click or Tab; the plus and minus keys in eventFilter()
    // reach it only while it has the focus.
    m_previewArea->setFocusPolicy(Qt::StrongFocus);
    m_previewArea->setToolTip(loadText(m_app, text::kZoomHint));
    // Key presses arrive at the scroll area itself but wheel events at its viewport, so the filter
    // has to watch both.
    m_previewArea->installEventFilter(this);
    m_previewArea->viewport()->installEventFilter(this);
    m_previewArea->setMinimumSize(360, 300);
    m_previewArea->setBackgroundRole(QPalette::Dark);
    m_zoom = new QSpinBox;
    m_zoom->setRange(CStitchPreview::kMinZoom, CStitchPreview::kMaxZoom);
    m_zoom->setValue(m_preview->zoom());
    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_knitted = new QCheckBox(loadText(m_app, text::kKnittedLookChoice));
    m_knitted->setObjectName(QStringLiteral("knittedLook"));
    m_sizeText = new QLabel;
    m_sizeText->setObjectName(QStringLiteral("targetSize"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(loadText(m_app, text::kZoomLabel)));
    controls->addWidget(m_zoom);
    controls->addWidget(m_knitted);
    controls->addStretch();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_previewArea, 1);
    layout->addLayout(controls);
    layout->addWidget(m_sizeText);
    // Wheel, keys and shortcuts zoom through this box as well. zoomBy() leaves its anchor in
    // m_zoomAnchor for the time of the call; a number entered in the box has none, and the middle
    // of the view is held instead.
    connect(m_zoom, &QSpinBox::valueChanged, this,
            [this](int zoom) { zoomAt(zoom, m_zoomAnchor.value_or(viewportMiddle())); });
    // The platform's zoom shortcuts work anywhere in the dialog, unlike the bare plus and minus
    // keys.
    for (auto [keys, steps] : {std::pair{QKeySequence::ZoomIn, 1}, {QKeySequence::ZoomOut, -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, steps = steps] { zoomBy(steps, viewportMiddle()); });
    }
    // Only the look changes, not the reduced picture, so the signal goes straight to the widget
    // and no job is started.
    connect(m_knitted, &QCheckBox::toggled, m_preview, &CStitchPreview::setKnitted);
    return box;
}

void CImportPictureDlg::schedulePreview() {
    // Needles and courses follow at once; only the picture waits for the timer and the worker.
    showSize();
    // Until the preview of the new settings comes, its swatches would
    // merge colours that are gone.
    m_swatchBox->setEnabled(m_model.previewIsCurrent());
    // Started even when the shown preview is current again; startPreview() then returns without a
    // job.
    m_previewTimer->start();
}

void CImportPictureDlg::showSize() {
    const picture::GridSize grid = m_model.grid();
    // The blockers last to the end of the method. Without them, writing the computed courses would
    // call setCourses() as though the user had typed them, and with kept proportions that could
    // move the needles in turn.
    const QSignalBlocker needles(m_needles);
    const QSignalBlocker courses(m_courses);
    m_needles->setValue(grid.needles);
    m_courses->setValue(grid.courses);
    if (m_model.isPictureSize()) {
        const QSignalBlocker presets(m_presets);
        m_presets->setCurrentIndex(kPictureSizeEntry);
    }
    m_cutNote->setVisible(m_model.placedPictureIsCut());
    // Counted from the preview on show, so until a new one arrives this number belongs to the
    // earlier settings, while needles and courses are already the new ones.
    const auto colours = static_cast<long long>(m_model.shownPreview().palette.size());
    m_sizeText->setText(filledText(
        m_app, text::kTargetGridSize,
        {static_cast<long long>(grid.needles), static_cast<long long>(grid.courses), colours}));
}

void CImportPictureDlg::startPreview() {
    // A direct call, as in the constructor, can find the timer running, since choosing the preset
    // there has started it. Left alone, it would fire later and start the same job again.
    m_previewTimer->stop();
    if (m_model.previewIsCurrent()) return;
    // The runner drops a job still under way, so there is no need to cancel it here.
    m_runner.start(m_model.previewJob());
    m_previewPoll->start();
}

void CImportPictureDlg::collectPreview() {
    std::optional<picture::PreviewRunner::Finished> done = m_runner.finished();
    if (!m_runner.busy()) m_previewPoll->stop();
    // Out of memory, say: the old preview stays, and the size line says why
    // until a change of the settings tries again.
    if (!done && !m_runner.busy() && !m_runner.failure().empty()) {
        m_sizeText->setText(filledText(m_app, text::kPreviewFailed, {m_runner.failure()}));
        return;
    }
    // A result of settings changed since is dropped by the model; the
    // timer has started the job of the new ones.
    if (done && m_model.installPreview(done->generation, std::move(done->reduced))) showPreview();
}

// Brings the preview up to date before returning, through the model on the calling thread. The
// timers and the worker's job are stopped first, as what they would bring is no longer wanted.
void CImportPictureDlg::updatePreviewNow() {
    m_previewTimer->stop();
    m_previewPoll->stop();
    m_runner.cancel();
    m_model.preview();
    showPreview();
}

void CImportPictureDlg::showPreview() {
    m_preview->setPicture(m_model.shownPreview(), m_model.stitchRatio());
    // The index belongs to the old palette, so a half-made choice is dropped before
    // rebuildSwatches() draws the marks.
    m_firstClicked = -1;
    rebuildSwatches();
    showSize();
}

QPoint CImportPictureDlg::viewportMiddle() const {
    return m_previewArea->viewport()->rect().center();
}

void CImportPictureDlg::zoomBy(int steps, QPoint anchor) {
    // setValue() signals before it returns, so the box's handler still finds the anchor. At the
    // end of the range no signal comes, and the reset below keeps the anchor from being used by a
    // later typed zoom.
    m_zoomAnchor = anchor;
    m_zoom->setValue(m_preview->zoom() + steps);  // the box's range holds it
    m_zoomAnchor.reset();
}

// Zooms so that the picture point under the anchor, given in viewport coordinates, stays there.
// With cells 10 wide, anchor x 50 and the view scrolled by 150, the point is at 200, column 20.
// Cells 12 wide put it at 240, so the bar goes to 240 - 50 = 190.
void CImportPictureDlg::zoomAt(int zoom, QPoint anchor) {
    const QSize before = m_preview->cellSize();
    // The picture point under the anchor, in cells.
    const QPoint onPicture = m_preview->mapFrom(m_previewArea->viewport(), anchor);
    // Kept as a fraction, since the point may lie inside a cell; whole columns would make the
    // picture jump by up to a cell.
    const double column = static_cast<double>(onPicture.x()) / before.width();
    const double row = static_cast<double>(onPicture.y()) / before.height();
    m_preview->setZoom(zoom);
    const QSize after = m_preview->cellSize();
    // A scroll bar holds its value within its range, so near the picture's edges the point can
    // move away from the anchor.
    m_previewArea->horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(column * after.width())) - anchor.x());
    m_previewArea->verticalScrollBar()->setValue(
        static_cast<int>(std::lround(row * after.height())) - anchor.y());
}

bool CImportPictureDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_previewArea->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Ctrl + wheel zooms; the wheel alone scrolls, as in any scrolled view.
        if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
        const int notches = wheel->angleDelta().y() / kWheelNotch;
        // The event's position is relative to the viewport that received it, which is what
        // zoomAt() expects of an anchor. A delta of 240 makes two steps in, -120 one step out.
        if (notches != 0) zoomBy(notches, wheel->position().toPoint());
        // Taken even when no full notch was turned, so that the view does not scroll while Ctrl is
        // held.
        return true;
    }
    if (watched == m_previewArea && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            // On many keyboards plus is Shift and the equals key, so the bare equals key zooms in
            // as well.
            case Qt::Key_Plus:
            case Qt::Key_Equal:
                zoomBy(1, viewportMiddle());
                return true;
            case Qt::Key_Minus:
                zoomBy(-1, viewportMiddle());
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CImportPictureDlg::fillFeederChooser(QComboBox* chooser) const {
    // Has to stay the first entry: rebuildSwatches() falls back to index 0 when a swatch's slot is
    // not in the list.
    chooser->addItem(loadText(m_app, text::kNoFeederChoice), picture::kNoSlot);
    // Made only to ask which slots this machine type shows. The others are left out, so an entry's
    // index is not its slot, and the slot travels as item data.
    const ColorConfigModel shown(m_model.machineType(), 0, {});
    for (int slot = 0; slot < ColorConfigModel::kSlotCount; ++slot)
        if (shown.slotShown(slot)) chooser->addItem(slotName(m_app, slot), slot);
}

void CImportPictureDlg::rebuildSwatches() {
    for (QToolButton* button : m_swatches)
        delete button;
    for (QComboBox* chooser : m_feeders)
        delete chooser;
    m_swatches.clear();
    m_feeders.clear();
    m_swatchBox->setEnabled(m_model.previewIsCurrent());
    const Bitmap8& reduced = m_model.shownPreview();
    for (std::size_t i = 0; i < reduced.palette.size(); ++i) {
        const int index = static_cast<int>(i);
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("swatch%1").arg(index));
        button->setIcon(swatchIcon(reduced.palette[i], index == m_firstClicked));
        button->setIconSize(QSize(kSwatchSide, kSwatchSide));
        auto* chooser = new QComboBox;
        chooser->setObjectName(QStringLiteral("feeder%1").arg(index));
        fillFeederChooser(chooser);
        // findData() answers -1 for a slot the list lacks, and max() turns that into the no-feeder
        // entry. Done before the connection below, so that showing the model's choice does not
        // write to the model.
        chooser->setCurrentIndex(std::max(0, chooser->findData(m_model.swatchSlot(index))));
        // Each line of swatches takes two grid rows, buttons above choosers. Swatch 10 gets row 10
        // / 8 * 2 = 2 and column 2, with its chooser in row 3.
        const int row = index / kSwatchesPerRow * 2;
        const int column = index % kSwatchesPerRow;
        m_swatchLayout->addWidget(button, row, column, Qt::AlignHCenter);
        m_swatchLayout->addWidget(chooser, row + 1, column);
        connect(button, &QToolButton::clicked, this, [this, index] { onSwatchClicked(index); });
        connect(chooser, &QComboBox::currentIndexChanged, this, [this, index, chooser] {
            m_model.setSwatchSlot(index, chooser->currentData().toInt());
        });
        m_swatches.push_back(button);
        m_feeders.push_back(chooser);
    }
}

void CImportPictureDlg::onSwatchClicked(int i) {
    if (m_firstClicked < 0 || m_firstClicked == i) {
        // The first of two: marked until the second is clicked (or it is
        // clicked again, which unmarks it).
        m_firstClicked = m_firstClicked == i ? -1 : i;
        rebuildSwatches();
        return;
    }
    m_model.mergeSwatches(m_firstClicked, i);
    // The merge changes the palette, so the remembered index no longer stands for the swatch that
    // was clicked.
    m_firstClicked = -1;
    // Swatches take clicks only while the preview is current, so the merged picture comes straight
    // from the model, without timer or worker.
    m_preview->setPicture(m_model.preview(), m_model.stitchRatio());
    rebuildSwatches();
    showSize();
}

// Null for an index outside the palette on show. The button lives only until the next
// rebuildSwatches(), so the pointer must not be kept across a click, a merge or a new preview; the
// same holds for feederChooser().
QToolButton* CImportPictureDlg::swatch(int i) const {
    return i >= 0 && i < static_cast<int>(m_swatches.size())
               ? m_swatches[static_cast<std::size_t>(i)]
               : nullptr;
}

QComboBox* CImportPictureDlg::feederChooser(int i) const {
    return i >= 0 && i < static_cast<int>(m_feeders.size()) ? m_feeders[static_cast<std::size_t>(i)]
                                                            : nullptr;
}

void CImportPictureDlg::accept() {
    // Checked before any work starts; a grid beyond the limits gets a message, and the dialog
    // stays open for another size.
    if (!m_model.gridFits()) {
        showPrompt(
            this, m_app,
            filledText(m_app, text::kPictureTooLarge,
                       {static_cast<long long>(kMaxSide), static_cast<long long>(kMaxGridCells)}));
        return;
    }
    // The window keeps handling events during the work below, and a pending timeout would start a
    // preview job beside the full reduction.
    m_previewTimer->stop();
    // Stored before the work, so the stitch shape is remembered even when the reduction is
    // cancelled or fails.
    saveStitchRatio(m_model.stitchRatio());
    // The whole grid is reduced off the window's thread, with the preview
    // first when the settings changed since the last one; the model is
    // copied (the picture shared), so the work owns what it reads.
    auto model = std::make_shared<picture::ImportPictureModel>(m_model);
    std::optional<picture::ImportPictureModel::Result> done;
    try {
        done = runInBackground<picture::ImportPictureModel::Result>(
            this, loadText(m_app, text::kMakingPatternProgress), loadText(m_app, text::kCancel),
            [model](BackgroundWork& work) {
                // The first tenth of the progress is for the preview and the rest for the whole
                // grid; with a current preview the first part is skipped.
                const common::ProgressMeter meter = work.meter();
                if (!model->previewIsCurrent()) {
                    // Nothing changes the copy's settings while the work runs, so its own
                    // generation still matches the job made from it.
                    model->installPreview(model->generation(),
                                          model->previewJob().run(meter.part(0, 10)));
                }
                return model->result(meter.part(10, 100));
            });
    } catch (const std::exception& error) {
        // Out of memory, or the quantizer refused: the dialog stays.
        showPrompt(this, m_app, QString::fromLocal8Bit(error.what()));
        return;
    }
    if (!done) return;  // cancelled: the dialog stays as it was
    // Stored before QDialog::accept() closes the dialog, so that the result is in place when the
    // caller learns of the acceptance.
    m_result = std::move(*done);
    QDialog::accept();
}

}  // namespace knitgrid
