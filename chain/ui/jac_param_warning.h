#pragma once

#include <QMessageBox>
#include <QString>
#include <string_view>

#include "chain/model/editor_messages.h"

namespace chain {

// The chain editor's message: a Chinese text under the caption "提示" with a
// warning icon and an OK button.
inline void showChainWarning(QWidget* parent, std::string_view text) {
    QMessageBox box(
        QMessageBox::Warning,
        QString::fromUtf8(kMessageCaption.data(), static_cast<qsizetype>(kMessageCaption.size())),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
        parent);
    box.exec();
}

inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace chain
