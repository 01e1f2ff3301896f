#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace monkey {

// A small seeded generator whose sequence is the same on every platform and
// standard library, so a seed replays the same actions anywhere.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi].
    int between(int lo, int hi) {
        if (hi <= lo) return lo;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
    }
    // Index into a container of `size` elements (size > 0).
    std::size_t index(std::size_t size) { return size == 0 ? 0 : next() % size; }
    // True with probability `percent` / 100.
    bool chance(int percent) { return between(0, 99) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[index(items.size())];
    }

  private:
    std::uint64_t m_state;
};

// The generator of one action's dialogs: its own stream, so how often the
// watcher polls never shifts the actions that follow.
inline Rng streamFor(std::uint64_t seed, std::uint64_t action, std::uint64_t salt) {
    Rng mix(seed ^ (action * 0xD1B54A32D192ED03ULL) ^ (salt << 56));
    return Rng(mix.next());
}

}  // namespace monkey
