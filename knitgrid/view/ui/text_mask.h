#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

#include "knitgrid/view/edit/text_block.h"

namespace knitgrid::view {

// The font a text description stands for. A face the system lacks ("宋体" on
// most systems) is replaced by one that has Chinese characters. Glyphs are
// drawn without smoothing, so every inked pixel is a whole cell.
QFont qtFont(const TextFont& font);
// The description of a font chosen in the font chooser.
TextFont textFontOf(const QFont& font, const TextFont& previous);

// A text drawn white on black as one line (line breaks are not followed), on
// a canvas exactly as large as the text's extent in the font.
class TextMask {
  public:
    TextMask(const QString& text, const QFont& font);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The view the engine takes; valid while this object lives.
    GlyphMask mask() const { return {m_width, m_height, m_pixels}; }

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace knitgrid::view
