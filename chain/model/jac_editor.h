#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chain/model/chain_program.h"
#include "chain/model/editor_messages.h"
#include "chain/model/jac_geometry.h"

namespace chain {

// The keys the needle-selection editor acts on; every other key is Other.
enum class JacKey { Left, Right, Up, Down, Other };

// What a left press hit: a new current track, or a strip column whose needle
// flipped.
struct JacPress {
    std::optional<int> track;
    std::optional<int> column;

    bool hit() const { return track || column; }
};

// The state of the needle-selection editor: its own copy of the twenty
// tracks, the needles shown in the overview (W), the current track, the
// strip's scroll offset and the cursor column within the strip.
//
// The overview shows needles 1..W; the strip always reaches needle 256, so
// needles above W stay editable there.
class JacEditor {
  public:
    JacEditor(const NeedleSelection& data, int needleCount);

    const NeedleSelection& data() const { return m_data; }
    const NeedleSelection::Track& currentTrackData() const;
    int needleCount() const { return m_needleCount; }
    int currentTrack() const { return m_track; }
    int scrollOffset() const { return m_offset; }
    int cursorColumn() const { return m_column; }
    // The 0-based needle index under the cursor.
    int cursorNeedle() const { return m_offset + m_column; }

    // Left and right move the cursor and scroll the strip once the cursor
    // stands at an end; up selects and down clears the cursor's needle.
    void keyDown(JacKey key);
    // Moves the strip to `position`, kept within 0..186. Returns whether it moved.
    bool scrollTo(int position);
    JacPress press(PixelPoint p);

    // The copy operations on the current track, needles numbered 1..256.
    EditRefusal repeatCopy(int from, int to);
    EditRefusal localCopy(int from, int to, int pasteFrom, int pasteTo);

  private:
    NeedleSelection::Track& track();

    NeedleSelection m_data;
    int m_needleCount;
    int m_track = 0;
    int m_offset = 0;
    int m_column = 0;
};

// The needle fields of the copy dialogs: a whole number in 1..256, or none;
// and the message that names the range for a field's label.
std::optional<int> parseNeedleNumber(std::string_view text);
std::string needleNumberMessage(std::string_view label);

}  // namespace chain
