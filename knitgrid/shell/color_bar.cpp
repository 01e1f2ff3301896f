/*
 * Builds the toolbar of colour swatches and keeps the feeder and mode that the user picks. The
 * constructor makes the groups first, because ApplyMachineType and refresh then look up their
 * swatches and labels. Swatch ids, colour indexes and array slots differ by fixed offsets, so the
 * id alone is enough to handle a click, a colour change or a repaint. ChooseFeeder and
 * changeFeederColor change the state or the colour table and then call refresh, which copies the
 * table into the swatches.
 */
#include "knitgrid/shell/color_bar.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/shell/color_swatch.h"
#include "knitgrid/view/frame/status_texts.h"

namespace knitgrid {
namespace {

// Compare a machine type with these constants and not with the number in their names: kMachine8F
// is 7.
constexpr int kMachine5F = 5;
constexpr int kMachine6F = 6;
constexpr int kMachine8F = 7;
constexpr int kFeederGroupSize = 3;

QColor toQColor(Color c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

Color fromQColor(const QColor& c) {
    return rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

QString labelName(int id) {
    return QStringLiteral("label%1").arg(id);
}

}  // namespace

CColorBar::CColorBar(AppState& app, int machineType, QWidget* parent)
    : QToolBar(parent), m_app(app) {
    setObjectName(QStringLiteral("colorBar"));
    setAllowedAreas(Qt::BottomToolBarArea);
    setMovable(true);
    buildContents();
    ApplyMachineType(machineType);
    refresh();
}

void CColorBar::buildContents() {
    auto* contents = new QWidget(this);
    auto* row = new QHBoxLayout(contents);
    row->setContentsMargins(4, 1, 4, 1);
    row->setSpacing(6);
    row->addWidget(makeGroup(kCurrentLabel, QString(), kCurrentSwatch, 1));
    row->addSpacing(12);
    row->addWidget(makeGroup(kRubberLabel, QString(), kFirstSwatch, 1));
    row->addWidget(makeGroup(kComboLabel, QString(), kFirstSwatch + 1, 1));
    row->addWidget(makeGroup(kTuckLabel, QString(), kFirstSwatch + 2, 1));
    row->addWidget(makeGroup(0, QStringLiteral("1F"), kFirstFeederSwatch, 1));
    // The C feeders 1C .. 6C in groups of three; 5C and 6C have label ids of
    // their own because the machine type hides them.
    constexpr std::array kGroupLabels = {0, 0, 0, 0, k5CLabel, k6CLabel};
    // Group g starts at swatch 986 + 3 * g: 1C at 986, 5C at 998 and 6C at 1001, which ends at
    // kLastSwatch, 1003.
    for (int group = 0; group < static_cast<int>(kGroupLabels.size()); ++group) {
        row->addWidget(makeGroup(
            kGroupLabels[static_cast<std::size_t>(group)], QStringLiteral("%1C").arg(group + 1),
            kFirstFeederSwatch + 1 + group * kFeederGroupSize, kFeederGroupSize));
    }
    row->addStretch(1);
    addWidget(contents);
}

QWidget* CColorBar::makeGroup(int labelId, const QString& labelText, int firstSwatch, int count) {
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* caption = new QLabel(labelText, group);
    caption->setAlignment(Qt::AlignCenter);
    // Only a caption with an id gets an object name, so label cannot find those of 1F and 1C to
    // 4C.
    if (labelId != 0) caption->setObjectName(labelName(labelId));
    column->addWidget(caption);
    auto* swatches = new QHBoxLayout;
    swatches->setSpacing(2);
    for (int id = firstSwatch; id < firstSwatch + count; ++id) {
        auto* swatch = new ColorSwatch(group);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(id));
        // Slot 0 holds swatch 981 and slot 22 swatch 1003, the order that swatch relies on.
        m_swatches[static_cast<std::size_t>(id - kCurrentSwatch)] = swatch;
        // The current swatch only shows the chosen feeder, so it reacts to no clicks.
        if (id != kCurrentSwatch) {
            connect(swatch, &ColorSwatch::clicked, this, [this, id] { ChooseFeeder(id); });
            // The first press of a double click has already chosen the feeder by the time the
            // colour dialog opens.
            connect(swatch, &ColorSwatch::doubleClicked, this,
                    [this, id] { changeFeederColor(id); });
        }
        swatches->addWidget(swatch);
    }
    column->addLayout(swatches);
    return group;
}

ColorSwatch* CColorBar::swatch(int id) const {
    if (id < kCurrentSwatch || id > kLastSwatch) return nullptr;
    return m_swatches[static_cast<std::size_t>(id - kCurrentSwatch)];
}

QLabel* CColorBar::label(int id) const {
    return findChild<QLabel*>(labelName(id));
}

void CColorBar::ChooseFeeder(int swatchId) {
    int index = swatchId - kFirstSwatch;
    // The current swatch, 981, would give index -1 and is refused here.
    if (index < 0 || index >= kColorIndexCount) return;
    m_state.mode = index == kRubberIndex  ? view::kColorBarRubberMode
                   : index == kComboIndex ? view::kColorBarComboMode
                                          : view::kColorBarFeederMode;
    // Mode and feeder are both set before the signal, because its receivers read them from
    // state().
    m_state.currentFeeder = static_cast<std::uint8_t>(index);
    emit feederChosen();
    refresh();
}

void CColorBar::changeFeederColor(int swatchId) {
    // The lower bound leaves out rubber, combo and tuck, swatches 982 to 984, whose double clicks
    // therefore do nothing here.
    if (swatchId < kFirstFeederSwatch || swatchId > kLastSwatch) return;
    QColorDialog chooser(Qt::black, this);
    if (chooser.exec() != QDialog::Accepted) return;
    const int index = swatchId - kFirstSwatch;
    const Color colour = fromQColor(chooser.selectedColor());
    // The refresh below reads the colour table again, so a writer must have stored the colour
    // there before it returns for the swatch to show it.
    if (m_colorWriter) {
        m_colorWriter(index, colour);
    } else {
        m_app.setColor(index, colour);
    }
    refresh();
    emit feederColorChanged();
}

void CColorBar::setGroupVisible(int labelId, int firstSwatch, bool visible) {
    label(labelId)->setVisible(visible);
    for (int id = firstSwatch; id < firstSwatch + kFeederGroupSize; ++id) {
        swatch(id)->setVisible(visible);
    }
}

void CColorBar::ApplyMachineType(int machineType) {
    // These repeat the layout of buildContents, 986 + 4 * 3 and 986 + 5 * 3, and must change
    // together with it.
    constexpr int k5CFirst = 998;
    constexpr int k6CFirst = 1001;
    if (machineType == kMachine5F || machineType == kMachine6F || machineType == kMachine8F) {
        setGroupVisible(k5CLabel, k5CFirst, machineType != kMachine5F);
        setGroupVisible(k6CLabel, k6CFirst, machineType == kMachine8F);
    }
    applyLanguage();
}

void CColorBar::applyLanguage() {
    setWindowTitle(QString::fromStdString(m_app.LoadText(text::kColorBarCaption)));
    label(kRubberLabel)->setText(QString::fromStdString(m_app.LoadText(text::kRubberName)));
    label(kComboLabel)->setText(QString::fromStdString(m_app.LoadText(text::kComboName)));
    label(kTuckLabel)->setText(QString::fromStdString(m_app.LoadText(text::kTuckName)));
    refresh();
}

void CColorBar::refresh() {
    for (int id = kFirstSwatch; id <= kLastSwatch; ++id) {
        swatch(id)->setColor(toQColor(m_app.color(id - kFirstSwatch)));
    }
    swatch(kCurrentSwatch)->setColor(toQColor(m_app.color(m_state.currentFeeder)));
    // A name comes either as a text id, looked up in the current language, or with id 0 as a
    // literal shown unchanged.
    view::TextRef name = view::feederName(m_state.currentFeeder);
    label(kCurrentLabel)
        ->setText(
            QString::fromStdString(name.textId != 0 ? m_app.LoadText(name.textId) : name.literal));
}

}  // namespace knitgrid
