#pragma once

#include <QDialog>

#include "knitgrid/view/edit/text_block.h"
#include "knitgrid/view/ui/text_mask.h"

class QPlainTextEdit;
class QPushButton;

namespace knitgrid {
class AppState;
}

namespace knitgrid::view {

// Text dialog 170: a font button and the text. The font starts as the
// initial description (12-pixel "宋体") each time the dialog is made.
class CAddTextDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAddTextDlg(const AppState& app, QWidget* parent = nullptr);

    QString text() const;
    const TextFont& textFont() const { return m_font; }
    void setTextFont(const TextFont& font) { m_font = font; }
    // After OK: the text drawn in the chosen font, for EditTools::placeText.
    TextMask renderText() const { return TextMask(text(), qtFont(m_font)); }

    QPlainTextEdit* editor() const { return m_edit; }
    QPushButton* fontButton() const { return m_fontButton; }

  private:
    void chooseFont();

    TextFont m_font;
    QPlainTextEdit* m_edit;
    QPushButton* m_fontButton;
};

}  // namespace knitgrid::view
