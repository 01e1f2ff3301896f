/*
 * Holds the editing state of the needle-selection editor and applies key presses, mouse presses
 * and copies to its own copy of the tracks. The needle being edited is the sum of scroll offset
 * and cursor column. The offset stays in 0..186 and the column in 0..69, so that sum is a valid
 * index into a track. Nothing is written back to the caller, who fetches the result through
 * data().
 */
#include "chain/model/jac_editor.h"

#include <algorithm>

#include "chain/model/field_table.h"
#include "chain/model/track_copy.h"

namespace chain {

JacEditor::JacEditor(const NeedleSelection& data, int needleCount)
    : m_data(data), m_needleCount(std::clamp(needleCount, 0, kTrackLength)) {}

const NeedleSelection::Track& JacEditor::currentTrackData() const {
    return m_data.tracks[static_cast<std::size_t>(m_track)];
}

NeedleSelection::Track& JacEditor::track() {
    return m_data.tracks[static_cast<std::size_t>(m_track)];
}

void JacEditor::keyDown(JacKey key) {
    auto& needle = track()[static_cast<std::size_t>(cursorNeedle())];
    switch (key) {
        case JacKey::Left:
            // At the strip's left end the column stays and the strip moves instead: offset 5,
            // column 0 becomes offset 4, column 0, so needle index 5 gives way to 4. At offset 0
            // the clamp in scrollTo makes it a no-op.
            if (--m_column < 0) {
                m_column = 0;
                scrollTo(m_offset - 1);
            }
            break;
        case JacKey::Right:
            if (++m_column >= kStripColumns) {
                m_column = kStripColumns - 1;
                scrollTo(m_offset + 1);
            }
            break;
        case JacKey::Up:
            needle = 1;
            break;
        case JacKey::Down:
            needle = 0;
            break;
        case JacKey::Other:
            break;
    }
}

bool JacEditor::scrollTo(int position) {
    const int clamped = std::clamp(position, 0, kMaxScrollOffset);
    const bool moved = clamped != m_offset;
    m_offset = clamped;
    return moved;
}

JacPress JacEditor::press(PixelPoint p) {
    JacPress result;
    if (const auto hit = overviewTrackAt(p)) {
        m_track = *hit;
        result.track = *hit;
    }
    if (const auto hit = stripColumnAt(p)) {
        m_column = *hit;
        // Looked up only after m_column is set, so the needle that flips is the one pressed.
        auto& needle = track()[static_cast<std::size_t>(cursorNeedle())];
        needle = needle == 0 ? 1 : 0;
        result.column = *hit;
    }
    return result;
}

EditRefusal JacEditor::repeatCopy(int from, int to) {
    // The chain:: prefix is needed because the member of the same name hides the free function.
    return chain::repeatCopy(track(), m_needleCount, from, to);
}

EditRefusal JacEditor::localCopy(int from, int to, int pasteFrom, int pasteTo) {
    return chain::localCopy(track(), from, to, pasteFrom, pasteTo);
}

std::optional<int> parseNeedleNumber(std::string_view text) {
    const std::optional<long long> value = parseFieldText(text);
    // The range is checked on the wide value, so the cast below cannot overflow.
    if (!value || *value < kFirstNeedle || *value > kLastNeedle) return std::nullopt;
    return static_cast<int>(*value);
}

std::string needleNumberMessage(std::string_view label) {
    return std::string(label) + " 超出范围：请输入" + std::to_string(kFirstNeedle) + "到" +
           std::to_string(kLastNeedle) + "之间的整数";
}

}  // namespace chain
