// The editor state, its field variables, showing a step and the step settings.

#include "chain/model/chain_editor.h"

#include "chain/model/machine_type.h"
#include "chain/model/timing.h"

namespace chain {
namespace {

// Counted from 0, like the k that trackFieldShown receives: Track6 minus Track1 gives 5.
constexpr int kSixthTrackField = 5;
// The switches as the undo steps name them.
constexpr std::array<std::string_view, kSwitchCount> kSwitchNames = {"S.O", "D.A", "Oil", "D.P"};

Colour ioColour(int io) {
    switch (io) {
        case 1:
            return kGreen;
        case 2:
            return kRed;
        default:
            return kBlack;
    }
}

// A linked needle shows its text in black even when `warned` is set; the warning colour applies to
// plain needle numbers only. The name's colour depends on the I/O state alone.
SettingRow settingRow(std::string_view name, const YarnSetting& setting, bool warned) {
    SettingRow row;
    row.name = {std::string(name), ioColour(setting.io)};
    if (setting.needle == kLinkedValue) {
        row.number = {std::string(kLinkedText), kBlack};
    } else {
        row.number = {std::to_string(setting.needle), warned ? kRed : kBlack};
    }
    return row;
}

}  // namespace

// The fields are filled from the first action group so that the track numbers agree with the 1 put
// into "Act" and the shown group. The history is reset last, because its starting snapshot has to
// hold these filled fields and not the zeros they begin with.
ChainEditor::ChainEditor(int machineType) {
    m_program.machineType = machineType;
    field(FieldId::Act) = 1;
    field(FieldId::ShownGroup) = 1;
    for (int k = 0; k < kTracksPerGroup; ++k)
        field(trackField(k)) = m_program.actionGroups[0].tracks[static_cast<std::size_t>(k)];
    m_history.reset(snapshot());
}

// The total needle count lives in the program and has no copy in m_fields. Code that writes a
// field by its id therefore has to branch on TotalNeedles, as takeOverFields and commitField do;
// writing through field() would change a slot that is not read here.
int ChainEditor::fieldValue(FieldId id) const {
    if (id == FieldId::TotalNeedles) return m_program.totalNeedles;
    return m_fields[fieldIndex(id)];
}

std::string ChainEditor::fieldText(FieldId id) const {
    // The range test relies on Track1 to Track6 being consecutive in FieldId. The same assumption
    // turns an id into a track index by subtracting Track1.
    const bool groupField =
        (id >= FieldId::Track1 && id <= FieldId::Track6) || id == FieldId::ShownGroup;
    if (groupField && !m_actionGroupShown) return {};
    return std::to_string(fieldValue(id));
}

bool ChainEditor::fieldEnabled(FieldId id) const {
    if (id == FieldId::Step) return false;
    if (id >= FieldId::Track1 && id <= FieldId::Track6) return m_actionGroupShown;
    return true;
}

bool ChainEditor::fieldShown(FieldId id) const {
    if (id >= FieldId::Track1 && id <= FieldId::Track6)
        return trackFieldShown(static_cast<int>(id) - static_cast<int>(FieldId::Track1));
    if (id == FieldId::Offset || id == FieldId::PosPos || id == FieldId::RevPos)
        return offsetFieldsShown();
    return true;
}

// An empty text means that the field is cleared because no group is shown. Its variable may still
// hold a number, but there is nothing on screen to mark.
bool ChainEditor::fieldOutOfRange(FieldId id) const {
    if (fieldText(id).empty()) return false;
    const FieldRule& rule = fieldRule(id);
    const int value = fieldValue(id);
    return value < rule.min || value > rule.max;
}

// Values are written as the loop goes, with no rollback: if the fourth field is refused, the first
// three already hold their new values. Callers that need an old value back must remember it before
// the call.
std::optional<FieldRefusal> ChainEditor::takeOverFields(const FieldTexts& texts) {
    for (const FieldRule& rule : fieldTable()) {
        // A hidden field keeps its value: the technician cannot see or mend it.
        if (!fieldShown(rule.id)) continue;
        const std::string& text = texts[fieldIndex(rule.id)];
        if (!m_actionGroupShown) {
            const bool cleared = rule.id >= FieldId::Track1 && rule.id <= FieldId::Track6;
            if (cleared || (rule.id == FieldId::ShownGroup && text.empty())) continue;
        }
        // A field left as shown keeps its value, even one read from a file
        // that lies outside the range the field accepts when typed.
        if (text == fieldText(rule.id)) continue;
        // This compares numbers where the test above compares texts, so a different spelling of
        // the value already held is passed over too, before the range can refuse it.
        auto value = parseFieldText(text);
        if (value && *value == fieldValue(rule.id)) continue;
        // The range is tested before the value is narrowed to int, and storeField later relies on
        // it for its narrower casts.
        if (!value || *value < rule.min || *value > rule.max) {
            return FieldRefusal{rule.id, rule.min, rule.max};
        }
        if (rule.id == FieldId::TotalNeedles) {
            m_program.totalNeedles = static_cast<int>(*value);
        } else {
            field(rule.id) = static_cast<int>(*value);
        }
    }
    return std::nullopt;
}

// The old value must be read before takeOverFields, which may overwrite it. A refusal can come
// from a field other than `id`; the field being left is put back all the same. On success only
// `id` is stored in the step or group, while other fields just taken over stay in the field
// variables.
std::optional<FieldRefusal> ChainEditor::commitField(FieldId id, const FieldTexts& texts) {
    const int remembered = fieldValue(id);
    if (auto refusal = takeOverFields(texts)) {
        if (id == FieldId::TotalNeedles) {
            m_program.totalNeedles = remembered;
        } else {
            field(id) = remembered;
        }
        return refusal;
    }
    const int value = fieldValue(id);
    if (id >= FieldId::Track1 && id <= FieldId::Track6) {
        const int k = static_cast<int>(id) - static_cast<int>(FieldId::Track1);
        if (m_actionGroupShown)
            shownGroup().tracks[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(value);
    } else if (id == FieldId::ShownGroup) {
        // Leaving the group field empty while no group is shown lists nothing.
        if (m_actionGroupShown || !texts[fieldIndex(id)].empty()) showActionGroup(value - 1);
    } else {
        // For TotalNeedles this stores nothing, since takeOverFields has already written the count
        // into the program.
        storeField(id, value);
    }
    // The group named in "Act" is listed even without a current step, so the
    // group field, the track fields and the list never name different groups.
    if (id == FieldId::Act) showActionGroup(value - 1);
    const bool track = id >= FieldId::Track1 && id <= FieldId::Track6;
    recordChange((track ? "Edit Track " : "Edit ") + std::string(fieldRule(id).label));
    return std::nullopt;
}

// Values have passed their field's range, so each fits its step field.
void ChainEditor::storeField(FieldId id, int value) {
    // Without a current step the value stays in its field variable and no step changes.
    ChainStep* step = current();
    if (step == nullptr) return;
    switch (id) {
        case FieldId::Act:
            step->actionGroup = static_cast<std::uint8_t>(value);
            break;
        case FieldId::Size:
            step->size = static_cast<std::uint16_t>(value);
            break;
        case FieldId::Speed:
            step->speed = static_cast<std::uint16_t>(value);
            break;
        case FieldId::Stitch1:
            step->stitch1 = static_cast<std::uint8_t>(value);
            break;
        case FieldId::Grad1:
            step->grad1 = static_cast<std::int8_t>(value);
            break;
        case FieldId::Space1:
            step->space1 = static_cast<std::uint8_t>(value);
            break;
        case FieldId::Rubber:
            step->rubber = static_cast<std::uint8_t>(value);
            break;
        case FieldId::Stitch2:
            step->stitch2 = static_cast<std::uint8_t>(value);
            break;
        case FieldId::RevPos:
            step->revPos = static_cast<std::int16_t>(value);
            break;
        case FieldId::PosPos:
            step->posPos = static_cast<std::int16_t>(value);
            break;
        case FieldId::Space2:
            step->space2 = static_cast<std::uint8_t>(value);
            break;
        case FieldId::Grad2:
            step->grad2 = static_cast<std::int8_t>(value);
            break;
        case FieldId::Offset:
            step->offset = static_cast<std::uint16_t>(value);
            break;
        default:
            break;  // the step number and the panel fields belong to no step
    }
}

// The step number is 1-based and 0 means none. Checking it against stepCount keeps a number beyond
// the last step from reaching an unused slot: with 3 steps, step 3 gives index 2 and step 4 gives
// null. Callers must test the pointer before using it.
ChainStep* ChainEditor::current() {
    if (m_currentStep < 1 || m_currentStep > m_program.stepCount) return nullptr;
    return &m_program.steps[static_cast<std::size_t>(m_currentStep - 1)];
}

// Copies the step into the field variables and the in-edit states, replacing whatever they held,
// including values taken over but not yet stored in the step. An index outside the program leaves
// the panel as it is. Without `refreshActionGroup` the action panel keeps its group, even if the
// step's "Act" names another.
void ChainEditor::showStep(int index, bool refreshActionGroup) {
    if (index < 0 || index >= m_program.stepCount) return;
    const ChainStep& step = m_program.steps[static_cast<std::size_t>(index)];
    m_currentStep = index + 1;
    field(FieldId::Step) = m_currentStep;
    field(FieldId::Act) = step.actionGroup;
    field(FieldId::Size) = step.size;
    field(FieldId::Stitch2) = step.stitch2;
    field(FieldId::Speed) = step.speed;
    field(FieldId::Stitch1) = step.stitch1;
    field(FieldId::Grad1) = step.grad1;
    field(FieldId::Rubber) = step.rubber;
    field(FieldId::Space1) = step.space1;
    field(FieldId::Grad2) = step.grad2;
    field(FieldId::Space2) = step.space2;
    field(FieldId::Offset) = step.offset;
    field(FieldId::PosPos) = step.posPos;
    field(FieldId::RevPos) = step.revPos;
    for (std::size_t i = 0; i < m_feederIo.size(); ++i)
        m_feederIo[i] = step.feeders[i].io;
    for (std::size_t i = 0; i < m_yarnIo.size(); ++i)
        m_yarnIo[i] = step.yarns[i].io;
    m_directionInEdit = step.direction;
    m_jacSourceInEdit = step.jacSource;
    m_switches = {step.so, step.da, step.oil, step.dp};
    // Group numbers are 1-based and showActionGroup takes an index, so a step with group 1 lists
    // index 0. A group number of 0 becomes -1, which leaves the panel without a group.
    if (refreshActionGroup) showActionGroup(step.actionGroup - 1);
}

// No step left: the step panel reads as it did before any step was shown.
void ChainEditor::clearStepFields() {
    m_currentStep = 0;
    for (FieldId id :
         {FieldId::Step, FieldId::Size, FieldId::Speed, FieldId::Stitch1, FieldId::Grad1,
          FieldId::Space1, FieldId::Rubber, FieldId::Stitch2, FieldId::RevPos, FieldId::PosPos,
          FieldId::Space2, FieldId::Grad2, FieldId::Offset})
        field(id) = 0;
    // "Act" returns to 1, the value the constructor gives it, because group numbers start at 1.
    // The shown group and the track fields are not touched here.
    field(FieldId::Act) = 1;
    m_feederIo = {};
    m_yarnIo = {};
    m_switches = {};
    m_directionInEdit = 0;
    m_jacSourceInEdit = 0;
}

// The needles and their colours come from the program's step, but the direction, source and switch
// states come from the in-edit members. Choices made while there is no current step are therefore
// still displayed.
StepView ChainEditor::stepView() const {
    StepView view;
    const int index = m_currentStep - 1;
    const ChainStep* step = m_currentStep >= 1 && m_currentStep <= m_program.stepCount
                                ? &m_program.steps[static_cast<std::size_t>(index)]
                                : nullptr;
    // A default step stands in when none is current, so that every row still gets its name and a
    // number. Timing warnings are skipped in that case because `index` would not name a real step.
    const ChainStep blank;
    const ChainStep& shown = step ? *step : blank;
    for (int r = 0; r < kFeederCount; ++r) {
        const bool warned = step && feederTimingWarning(m_program, index, r);
        view.feeders[static_cast<std::size_t>(r)] =
            settingRow(feederRowName(r), shown.feeders[static_cast<std::size_t>(r)], warned);
    }
    for (int r = 0; r < kYarnCount; ++r) {
        const bool warned = step && yarnTimingWarning(m_program, index, r);
        view.yarns[static_cast<std::size_t>(r)] =
            settingRow(yarnRowName(r), shown.yarns[static_cast<std::size_t>(r)], warned);
    }
    view.directionText = directionText(m_directionInEdit);
    view.jacSourceText = jacSourceText(m_jacSourceInEdit);
    view.offsetFieldsShown = offsetFieldsShown();
    for (std::size_t s = 0; s < m_switches.size(); ++s)
        view.switchBackgrounds[s] = m_switches[s] ? kPanelColours[1] : kPanelColours[0];
    return view;
}

// For current step 5 the index is 4, and the steps at indexes 3, 4 and 5 are looked at. The lambda
// checks its own bounds, so the first and last steps can ask for a neighbour that does not exist
// and get false.
bool ChainEditor::offsetFieldsShown() const {
    const int index = m_currentStep - 1;
    if (index < 0 || index >= m_program.stepCount) return false;
    auto picker = [this](int i) {
        return i >= 0 && i < m_program.stepCount &&
               m_program.steps[static_cast<std::size_t>(i)].isPicker();
    };
    return picker(index) || picker(index - 1) || picker(index + 1);
}

std::string_view ChainEditor::stepRowText(int row) const {
    if (row < 0 || row >= m_program.stepCount) return {};
    return positionName(m_program.steps[static_cast<std::size_t>(row)].position);
}

// The chain:: prefix is needed: inside the class the bare name finds this one-argument member,
// which hides the free function of the same name.
std::string_view ChainEditor::trackFieldLabel(int k) const {
    return chain::trackFieldLabel(k, m_program.machineType);
}

bool ChainEditor::trackFieldShown(int k) const {
    if (k < 0 || k >= kTracksPerGroup) return false;
    return !(k == kSixthTrackField && m_program.machineType == kFiveFeederMachine);
}

// The panel state is flipped before the step is looked up. With no current step the switch still
// changes on the panel, but the program stays as it was and no undo step is recorded.
void ChainEditor::toggleSwitch(Switch s) {
    std::uint8_t& state = m_switches[index(s)];
    // Any non-zero state turns to 0, so a state of 2 goes to 0 and then to 1 on the next toggle.
    state = state ? 0 : 1;
    ChainStep* step = current();
    if (step == nullptr) return;
    switch (s) {
        case Switch::So:
            step->so = state;
            break;
        case Switch::Da:
            step->da = state;
            break;
        case Switch::Oil:
            step->oil = state;
            break;
        case Switch::Dp:
            step->dp = state;
            break;
    }
    recordChange("Switch " + std::string(kSwitchNames[index(s)]));
}

// The choice is kept in m_directionInEdit even without a current step, because stepView reads its
// text from there. With a step, both copies are set together so that panel and program agree.
void ChainEditor::setDirection(int direction) {
    m_directionInEdit = direction;
    if (ChainStep* step = current()) step->direction = static_cast<std::uint8_t>(direction);
    recordChange("Direction");
}

void ChainEditor::setJacSource(int source) {
    m_jacSourceInEdit = source;
    if (ChainStep* step = current()) step->jacSource = static_cast<std::uint8_t>(source);
    recordChange("Jac Source");
}

bool ChainEditor::canEditFeeder(int row) const {
    return m_currentStep != 0 && row >= 0 && row < kFeederCount;
}

// The upper limit relies on the yarn order, in which PH2 and PH3 come after kPh1.
bool ChainEditor::canEditYarn(int row) const {
    return m_currentStep != 0 && row >= 0 && row <= kPh1;
}

// The row is checked before it is used as an index, and a false return means that nothing was
// changed or recorded.
bool ChainEditor::setFeeder(int row, const YarnSetting& setting) {
    ChainStep* step = current();
    if (step == nullptr || !canEditFeeder(row)) return false;
    step->feeders[static_cast<std::size_t>(row)] = setting;
    // Showing the step again brings m_feederIo up to date with the new I/O state. It also lists
    // the step's own action group, so a different group picked in the action panel is replaced.
    // This happens before recordChange, so the change is recorded with the panel already
    // refreshed.
    showStep(m_currentStep - 1, true);
    recordChange("Set " + std::string(feederRowName(row)));
    return true;
}

bool ChainEditor::setYarn(int row, const YarnSetting& setting) {
    ChainStep* step = current();
    if (step == nullptr || !canEditYarn(row)) return false;
    step->yarns[static_cast<std::size_t>(row)] = setting;
    // As in setFeeder, the step is shown again before recording, here to renew m_yarnIo.
    showStep(m_currentStep - 1, true);
    recordChange("Set " + std::string(yarnRowName(row)));
    return true;
}

// The first half of a two-part change: the new count is already in the program when this returns,
// but no step needle has moved and no undo step exists yet. The old count goes back to the caller
// because finishTotalNeedleChange needs it for scaling. On a refusal only the count is restored;
// other fields accepted before it keep their new values.
ChainEditor::TotalNeedleChange ChainEditor::beginTotalNeedleChange(const FieldTexts& texts) {
    TotalNeedleChange change;
    change.oldCount = m_program.totalNeedles;
    if (auto refusal = takeOverFields(texts)) {
        m_program.totalNeedles = change.oldCount;
        change.refusal = refusal;
        return change;
    }
    change.changed = m_program.totalNeedles != change.oldCount;
    return change;
}

// Must follow beginTotalNeedleChange, since the program's count is taken as the new one and
// `oldCount` as the one the needles were set for. Recording after the rescale puts the new count
// and the moved needles into a single undo step.
std::vector<int> ChainEditor::finishTotalNeedleChange(int oldCount, bool stepsFollow) {
    std::vector<int> held = m_program.rescaleNeedles(oldCount, m_program.totalNeedles, stepsFollow);
    // The step is shown again because rescaling may have changed it. The action group on show is
    // left alone.
    if (stepsFollow && m_currentStep != 0) showStep(m_currentStep - 1, false);
    recordChange("Total Needles");
    return held;
}

}  // namespace chain
