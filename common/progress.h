#pragma once

#include <cstdint>
#include <exception>

namespace common {

// Long work (reading a large file, reducing a picture) tells how far it has
// come, and learns whether it is still wanted. The work runs on a worker
// thread; a sink passes the figure on to whoever shows it.
class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    // `percent` is 0 .. 100 and never goes down; false asks the work to stop.
    virtual bool progress(int percent) = 0;
};

// Thrown by work whose sink asked it to stop. The work leaves no result and
// changes nothing it was not given to own.
class Cancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "cancelled"; }
};

// The share of a sink's 0 .. 100 that one stage of the work fills: the
// stage counts its own units (bytes, rows) and the meter turns them into
// whole percents of its share. The sink is called only when the whole
// percent grows, so a loop may report every row at the cost of a multiply
// and a divide. Without a sink everything is a no-op.
class ProgressMeter {
  public:
    ProgressMeter() = default;
    explicit ProgressMeter(ProgressSink* sink, int from = 0, int to = 100)
        : m_sink(sink), m_from(from), m_to(to) {}

    bool active() const { return m_sink != nullptr; }
    ProgressSink* sink() const { return m_sink; }

    // `done` of `total` units of this share are done. Throws Cancelled when
    // the sink asks to stop.
    void update(std::uint64_t done, std::uint64_t total) const {
        if (m_sink == nullptr || total == 0) return;
        if (done > total) done = total;
        const int percent =
            m_from + static_cast<int>(static_cast<std::uint64_t>(m_to - m_from) * done / total);
        if (percent <= m_last) return;
        report(percent);
    }
    // The share is complete.
    void finish() const { update(1, 1); }
    // Asks the sink again without new progress (work that cannot measure
    // itself between two points). Throws Cancelled when asked to stop.
    void check() const;
    // The part [from, to] of this share, in percent of it.
    ProgressMeter part(int from, int to) const {
        const int span = m_to - m_from;
        return ProgressMeter(m_sink, m_from + span * from / 100, m_from + span * to / 100);
    }

  private:
    void report(int percent) const;

    ProgressSink* m_sink = nullptr;
    int m_from = 0;
    int m_to = 100;
    mutable int m_last = -1;
};

}  // namespace common
