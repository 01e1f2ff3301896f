#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace monkey {

class ModalAnswerer;
class Rng;
class ScratchFolder;

// One program under the monkey: its window started with a document or
// program loaded, random user actions, and the checks of what must hold.
class Session {
  public:
    virtual ~Session() = default;
    // Starts the window; false (with `error`) when it cannot be started.
    virtual bool start(QString& error) = 0;
    // Plays one random action; returns what it did.
    virtual QString act(Rng& rng) = 0;
    // The checks after an action: the first broken invariant, if any. `rng`
    // decides the occasional costly checks (save and read back, undo).
    virtual std::optional<QString> check(Rng& rng) = 0;
    // What a replay prints after each action besides the action itself: the
    // state that decides what the next input does.
    virtual QString state() const { return {}; }
};

}  // namespace monkey
