/*
 * Lets the user type a text and pick its font, and holds both until the caller reads them. The
 * constructor builds the widgets; the font button runs chooseFont, which replaces m_font only when
 * the font chooser is accepted, so a cancelled choice keeps the earlier font.
 */
#include "knitgrid/view/ui/add_text_dlg.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid::view {
namespace {

constexpr int kEditLines = 4;

}  // namespace

CAddTextDlg::CAddTextDlg(const AppState& app, QWidget* parent)
    : QDialog(parent),
      m_edit(new QPlainTextEdit(this)),
      m_fontButton(new QPushButton(loadText(app, text::kFont), this)) {
    setWindowTitle(loadText(app, text::kAddTextCaption));
    m_edit->setObjectName(QStringLiteral("text"));
    // Room for the lines, the frame at top and bottom and 8 spare pixels: line spacing 16 and
    // frame width 1 give 64 + 2 + 8 = 74.
    m_edit->setFixedHeight(m_edit->fontMetrics().lineSpacing() * kEditLines +
                           2 * m_edit->frameWidth() + 8);
    m_fontButton->setObjectName(QStringLiteral("font"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise open the font chooser.
    m_fontButton->setAutoDefault(false);
    connect(m_fontButton, &QPushButton::clicked, this, &CAddTextDlg::chooseFont);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(m_fontButton);
    fontRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fontRow);
    layout->addWidget(m_edit);
    layout->addWidget(okCancelButtons(this, app));
    m_edit->setFocus();
}

QString CAddTextDlg::text() const {
    return m_edit->toPlainText();
}

void CAddTextDlg::chooseFont() {
    QFontDialog chooser(qtFont(m_font), this);
    if (chooser.exec() != QDialog::Accepted) return;
    QFont chosen = chooser.selectedFont();
    chosen.setStyleStrategy(QFont::NoAntialias);
    m_font = textFontOf(chosen, m_font);
}

}  // namespace knitgrid::view
