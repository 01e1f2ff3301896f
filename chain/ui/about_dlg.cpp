/*
 * Builds a small dialog with an icon beside a text and one button below that closes it.
 */
#include "chain/ui/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "chain/model/chain_texts.h"
#include "chain/ui/chain_widgets.h"

namespace chain {
namespace {

constexpr int kIconSize = 32;

}  // namespace

// Widgets are created with the dialog as parent, so it deletes them and no pointers need keeping.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qText(text::kAboutCaption));
    auto* icon = new QLabel(this);
    icon->setPixmap(chainProgramIcon().pixmap(kIconSize, kIconSize));
    auto* version = new QLabel(qText(text::kAboutText), this);
    version->setObjectName(QStringLiteral("version"));
    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes a click emit accepted, which the connection below turns into closing
    // the dialog.
    buttons->addButton(qText(text::kOk), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(version, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

}  // namespace chain
