#pragma once

#include <cstdint>

namespace knitgrid {

// Whether a pattern row keeps the machine's yarn spacing: no two different
// colours of one feeder group may stand fewer than twelve columns apart, as
// the machine cannot switch yarn that fast.
bool rowKeepsSpacing(const std::uint8_t* row, int width);

// Checks the rows of a pattern in order. Patterns repeat rows a lot (a motif
// is knitted over several courses), so a row equal to the one checked just
// before it takes that row's verdict after a plain comparison, which costs a
// fraction of the check. The rows must stay unchanged while it runs.
class RowSpacingCheck {
  public:
    explicit RowSpacingCheck(int width) : m_width(width) {}
    bool keepsSpacing(const std::uint8_t* row);

  private:
    int m_width;
    const std::uint8_t* m_previous = nullptr;
    bool m_previousKeeps = true;
};

}  // namespace knitgrid
