/*
 * Lays out the about box in one pass: icon at the left, texts in the middle, OK button at the
 * right. Its texts are loaded once, in the constructor, so a box already open keeps its language.
 */
#include "knitgrid/shell/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"

namespace knitgrid {
namespace {
const char* const kIcon = ":/knitgrid/icon.svg";
constexpr int kIconSide = 32;
}  // namespace

CAboutDlg::CAboutDlg(const AppState& app, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDlg"));
    auto load = [&app](int id) { return QString::fromStdString(app.LoadText(id)); };
    setWindowTitle(load(text::kAboutCaption));

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QString::fromLatin1(kIcon)).pixmap(kIconSide, kIconSide));
    icon->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    // The number only serves the object names: the three texts become label1295, label1296 and
    // label1297, so reordering them changes which name belongs to which text.
    int labelId = 1295;  // the statics of the about box, in order
    for (int textId : {text::kAboutVersion, text::kAboutNotice, text::kAboutKeyboardHint}) {
        auto* label = new QLabel(load(textId), this);
        label->setObjectName(QStringLiteral("label%1").arg(labelId++));
        texts->addWidget(label);
    }
    auto* ok = new QPushButton(load(text::kOk), this);
    ok->setObjectName(QStringLiteral("ok"));
    // Enter then closes the box too.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);
    top->addWidget(ok, 0, Qt::AlignTop);
    setLayout(top);
    // Ties the dialog to its layout's size hint: longer translations widen it, and the user cannot
    // resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace knitgrid
