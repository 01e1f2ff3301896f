#include "chain/ui/chain_widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QStyle>

#include "chain/controls/qt_colour.h"
#include "chain/model/editor_messages.h"

// Q_INIT_RESOURCE names a function of the global namespace.
static void initChainResources() {
    Q_INIT_RESOURCE(chain);
}

namespace chain {
namespace {

constexpr const char* kDialogFontFamily = "宋体";

}  // namespace

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::setBackground(Colour colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

QFont chainDialogFont() {
    QFont font = QApplication::font();
    const QStringList families = QFontDatabase::families();
    if (families.contains(QString::fromUtf8(kDialogFontFamily))) {
        font.setFamilies({QString::fromUtf8(kDialogFontFamily)});
        return font;
    }
    // Western fonts rarely hold Chinese: take the first family made for it.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (!chinese.isEmpty()) font.setFamilies({chinese.first(), font.family()});
    return font;
}

QIcon chainProgramIcon() {
    // The picture is compiled into this library; a static library's
    // resources are registered by hand before their first use.
    static const bool registered = [] {
        initChainResources();
        return true;
    }();
    (void)registered;
    return QIcon(QStringLiteral(":/chain/chain_icon.svg"));
}

void showChainMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, qText(kMessageCaption), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace chain
