#pragma once

#include <QObject>

#include "knitgrid/document/check_problems.h"

class QWidget;

namespace knitgrid {

class CCheckPanel;
class CKnitgridDoc;
class CKnitgridView;
class CMainFrame;
class CPatternRuler;
class DocumentCheck;
class LiveCheck;

// The machine checks in the main window: the live check of the document, the
// Check panel, the problem outlines in the view and the rulers beside it.
class MainFrameChecks : public QObject {
    Q_OBJECT
  public:
    MainFrameChecks(CMainFrame& frame, CKnitgridDoc& doc, CKnitgridView& view);
    ~MainFrameChecks() override;

    // The view with its rulers, for the centre of the window.
    QWidget* viewWithRulers() const { return m_centre; }
    CCheckPanel* panel() const { return m_panel; }
    LiveCheck& live() const { return *m_live; }
    CPatternRuler* rowRuler() const { return m_rowRuler; }
    CPatternRuler* needleRuler() const { return m_needleRuler; }

    // The check commands (panel, problem outlines, rulers, next and
    // previous problem); whether the id was one of them.
    bool command(int id);
    // The problems the view outlines (Show Problems on), for printing; null when off.
    const DocumentCheck* shownProblems() const;
    void refreshCheckMarks();
    void applyLanguage();
    // The document changed as a whole (a file opened, a command run, cells
    // written round the undo history): every row is checked again.
    void documentChanged();
    // Save warned (the spacing rule broken, cells without a feeder slot): the
    // panel opens on the first problem of `kind`.
    void showProblems(CheckKind kind);
    // The frame is being destroyed: the panel's signals reach nothing more.
    void frameClosing();

  private:
    void showProblem(const Problem& problem);
    void onProblemsChanged();
    void setRulersShown(bool shown);

    CMainFrame& m_frame;
    CKnitgridDoc& m_doc;
    CKnitgridView& m_view;
    LiveCheck* m_live;
    CCheckPanel* m_panel;
    QWidget* m_centre;
    CPatternRuler* m_rowRuler;
    CPatternRuler* m_needleRuler;
    bool m_showProblems = true;
    bool m_rulersShown = true;
};

}  // namespace knitgrid
