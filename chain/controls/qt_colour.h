#pragma once

#include <QColor>

#include "chain/model/name_tables.h"

namespace chain {

// A colour of the chain core (0x00BBGGRR, red in the low byte) for Qt.
inline QColor toQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace chain
