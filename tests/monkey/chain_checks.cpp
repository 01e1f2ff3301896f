/*
 * Checks a chain program for values outside their ranges and for a catalogue that does not survive
 * a round trip. RangeScan turns each bad value into a "what=value" text and puts it in a set owned
 * by the caller. checkChainEditor compares a new scan with the set that came in with files, so an
 * old value is tolerated and a new one is a fault. The checks return the first fault as text, or
 * nullopt when they find none.
 */
#include "chain_checks.h"

#include <exception>
#include <vector>

#include "chain/model/chain_editor.h"
#include "chain/model/chain_files.h"
#include "chain/model/chain_program.h"
#include "chain/model/field_table.h"

namespace monkey {
namespace {

using chain::ChainProgram;
using chain::FieldId;

// Holds a reference to the caller's set, so the set must outlive the scan.
class RangeScan {
  public:
    explicit RangeScan(Inherited& out) : m_out(out) {}

    // Takes the limits from the field rule table, so a changed rule changes the check with it.
    void field(const char* what, FieldId id, int value) {
        const chain::FieldRule& rule = chain::fieldRule(id);
        range(what, value, rule.min, rule.max);
    }
    // Both limits count as in range. The entry names no step, so equal values in several steps
    // fall together into one, and an inherited value still matches after it has moved to another
    // step.
    void range(const char* what, long long value, long long min, long long max) {
        if (value < min || value > max)
            m_out.insert(std::string(what) + "=" + std::to_string(value));
    }

  private:
    Inherited& m_out;
};

void scanSetting(RangeScan& scan, const chain::YarnSetting& s) {
    scan.range("needle", s.needle, 0, chain::kLinkedValue);
    scan.range("io", s.io, 0, 2);
    scan.range("flags", s.flags, 0, 7);
}

void scanStep(RangeScan& scan, const chain::ChainStep& step) {
    scan.field("act", FieldId::Act, step.actionGroup);
    scan.field("size", FieldId::Size, step.size);
    scan.field("speed", FieldId::Speed, step.speed);
    scan.field("stitch1", FieldId::Stitch1, step.stitch1);
    scan.field("grad1", FieldId::Grad1, step.grad1);
    scan.field("space1", FieldId::Space1, step.space1);
    scan.field("stitch2", FieldId::Stitch2, step.stitch2);
    scan.field("grad2", FieldId::Grad2, step.grad2);
    scan.field("space2", FieldId::Space2, step.space2);
    scan.field("offset", FieldId::Offset, step.offset);
    for (const chain::YarnSetting& s : step.feeders)
        scanSetting(scan, s);
    for (const chain::YarnSetting& s : step.yarns)
        scanSetting(scan, s);
}

}  // namespace

Inherited outOfRangeValues(const ChainProgram& program) {
    Inherited out;
    RangeScan scan(out);
    scan.range("total needles", program.totalNeedles, chain::kMinTotalNeedles,
               chain::kMaxTotalNeedles);
    // The second bound matters when stepCount itself is wrong: the scan may run before the count
    // has been checked. A negative count scans no steps.
    for (int i = 0; i < program.stepCount && i < chain::kMaxSteps; ++i)
        scanStep(scan, program.steps[static_cast<std::size_t>(i)]);
    for (const chain::ActionGroup& group : program.actionGroups) {
        for (const chain::ValveAction& action : group.actions)
            scan.range("angle", action.angle, 0, chain::kLinkedValue);
        // The tracks of a group share a single rule, that of Track1.
        for (std::uint16_t track : group.tracks)
            scan.field("track", FieldId::Track1, track);
    }
    for (const auto& track : program.needleSelection.tracks)
        for (std::uint8_t needle : track)
            scan.range("needle selection", needle, 0, 1);
    return out;
}

std::optional<QString> checkChainEditor(const chain::ChainEditor& editor,
                                        const Inherited& inherited) {
    const ChainProgram& program = editor.program();
    // Comes first because the later tests and messages build on the step count.
    if (program.stepCount < 0 || program.stepCount > chain::kMaxSteps) {
        return QStringLiteral("step count %1").arg(program.stepCount);
    }
    if (program.machineType < 5 || program.machineType > 7) {
        return QStringLiteral("machine type %1").arg(program.machineType);
    }
    // The position may equal the step count, one past the last step. With 5 steps 0 to 5 pass, and
    // an empty program allows 0.
    if (editor.currentStep() < 0 || editor.currentStep() > program.stepCount) {
        return QStringLiteral("current step %1 of %2")
            .arg(editor.currentStep())
            .arg(program.stepCount);
    }
    if (editor.actionGroupShown() && !chain::isValidActionGroup(editor.shownActionGroup())) {
        return QStringLiteral("action group %1 shown").arg(editor.shownActionGroup());
    }
    // The set is sorted as text, so with several new values the first in that order is reported,
    // not the first in the program: "size=10" comes before "size=9".
    for (const std::string& value : outOfRangeValues(program)) {
        if (!inherited.contains(value)) {
            return QStringLiteral("out of range: %1").arg(QString::fromStdString(value));
        }
    }
    return std::nullopt;
}

std::optional<QString> checkCatalogueReadBack(const ChainProgram& program) {
    std::vector<std::uint8_t> image;
    try {
        image = chain::buildCatalogue(program);
    } catch (const std::exception& e) {
        return QStringLiteral("catalogue not built: %1").arg(QString::fromUtf8(e.what()));
    }
    ChainProgram other;
    // Set before reading, so that both images start out from the same machine type.
    other.machineType = program.machineType;
    try {
        chain::readCatalogueFile(image, other);
    } catch (const std::exception& e) {
        return QStringLiteral("catalogue not read back: %1").arg(QString::fromUtf8(e.what()));
    }
    // Compared before the bytes, since a differing count says more than a byte position.
    if (other.stepCount != program.stepCount) {
        return QStringLiteral("catalogue read back with %1 steps, saved %2")
            .arg(other.stepCount)
            .arg(program.stepCount);
    }
    const std::vector<std::uint8_t> again = chain::buildCatalogue(other);
    if (again != image) {
        std::size_t at = 0;
        // Stops at the first difference or at the end of the shorter image. If 100 bytes agree and
        // one image goes on to 120, the position reported is 100.
        while (at < again.size() && at < image.size() && again[at] == image[at])
            ++at;
        return QStringLiteral("catalogue read back and built again differs at byte %1").arg(at);
    }
    return std::nullopt;
}

}  // namespace monkey
