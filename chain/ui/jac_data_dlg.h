#pragma once

#include <QDialog>

#include "chain/model/jac_editor.h"

class QScrollBar;

namespace chain {

// Dialog 187 "Jac", the needle-selection editor: the overview of the twenty
// tracks, the enlarged strip of the current track with its cursor, the
// scroll bar, and the two copy operations. It edits its own copy of the
// tracks. While it is open every key goes to the editor, whichever button
// holds the focus.
//
//     CJacDataDlg dlg(program.needleSelection, shownNeedles(program), this);
//     if (dlg.exec() == QDialog::Accepted) program.needleSelection = dlg.needleSelection();
//
// "SAVE" accepts, "CANCEL" (and closing the window) rejects.
class CJacDataDlg : public QDialog {
    Q_OBJECT
  public:
    CJacDataDlg(const NeedleSelection& tracks, int needleCount, QWidget* parent = nullptr);

    const NeedleSelection& needleSelection() const { return m_editor.data(); }
    const JacEditor& editor() const { return m_editor; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // Takes every key event; true when `event` was one.
    bool takeKey(QEvent* event);
    void scrolled(int position);
    void repeatCopy();
    void localCopy();
    void copied(EditRefusal refusal);

    JacEditor m_editor;
    QScrollBar* m_scrollBar;
};

}  // namespace chain
