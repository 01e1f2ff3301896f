#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chain/model/chain_program.h"

namespace chain {

// The step and group on show.
struct EditorView {
    int currentStep = 0;     // 1-based, 0 none
    int shownGroup = 1;      // 1..40
    bool groupShown = true;  // false while a step names a group outside 1..40
    bool operator==(const EditorView&) const = default;
};

// What undo and redo bring back: the whole program (a few tens of kilobytes)
// and the step and group to show with it.
struct EditorSnapshot {
    ChainProgram program;
    // The parts of a program read from files: undoing an open forgets its
    // part again, so that no catalogue is written without it.
    int loadedParts = 0;
    EditorView view;
};

// Undo and redo of the chain editor, one snapshot per committed change, and
// the changed mark. Each change is recorded after it was made: the history
// compares the program with the state it last recorded and, when they
// differ, keeps the earlier state as an undo step named after the change.
class EditHistory {
  public:
    static constexpr std::size_t kDepth = 100;

    // Forgets every step; `present` becomes the unchanged state.
    void reset(const EditorSnapshot& present);

    // Returns true when the program differs from the last recorded state (an
    // undo step named `name` was kept and the redo steps were dropped).
    bool record(std::string_view name, const EditorSnapshot& present);

    // The step or group on show changed without a change to the program:
    // undoing the next change shows the step and group it was made on.
    void noteView(const EditorView& view) { m_present.view = view; }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The names of the next undo and redo steps; empty when there is none.
    std::string_view undoName() const;
    std::string_view redoName() const;
    // Step back or forward; returns the state to show, nothing when there is
    // no step. Undo shows the step and group the change was made on; redo
    // those shown right after it was made.
    std::optional<EditorSnapshot> undo();
    std::optional<EditorSnapshot> redo();

    // The changed mark: set by every recorded change, cleared by a save; a
    // return by undo or redo to the saved state clears it again.
    bool modified() const { return m_presentSerial != m_savedSerial; }
    void markSaved() { m_savedSerial = m_presentSerial; }

  private:
    // An undo step holds the program before its change, a redo step the
    // program after it; both the views of the change.
    struct Step {
        std::string name;
        ChainProgram program;
        int loadedParts = 0;
        long serial = 0;
        EditorView madeOn;  // on show when the change was made
        EditorView after;   // on show right after it
    };

    EditorSnapshot m_present;
    long m_presentSerial = 0;
    long m_nextSerial = 1;
    long m_savedSerial = 0;
    std::deque<Step> m_undo;   // oldest first
    std::vector<Step> m_redo;  // next redo last
};

}  // namespace chain
