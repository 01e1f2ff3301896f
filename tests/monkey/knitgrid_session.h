#pragma once

#include <QPointer>
#include <memory>

#include "input.h"
#include "session.h"

class QAction;
class QAbstractScrollArea;

namespace knitgrid {
class CKnitgridApp;
class CMainFrame;
class SettingsLanguageStore;
}  // namespace knitgrid

namespace monkey {

// The pattern editor's main window with a new pattern, played with: menu and
// toolbar commands, pen strokes and drags over the view, clicks on the bars,
// wheel notches and keys. The checks: the document's sizes and ranges, a save
// read back to the same file, and undo and redo to the ends of the history.
class KnitgridSession : public Session {
  public:
    KnitgridSession(const ScratchFolder& scratch, ModalAnswerer& answerer, bool chinese);
    ~KnitgridSession() override;

    bool start(QString& error) override;
    QString act(Rng& rng) override;
    std::optional<QString> check(Rng& rng) override;
    QString state() const override;

  private:
    QWidget* viewport() const;
    QString triggerRandomAction(Rng& rng);
    QString clickRandomWidget(Rng& rng, QWidget* window, bool skipView);
    QString resizeWindow(Rng& rng);
    void keepWindowUp();
    std::optional<QString> checkSaveReadBack();
    std::optional<QString> checkUndoEnds();
    QAction* actionWithShortcut(const QKeySequence& keys) const;

    const ScratchFolder& m_scratch;
    ModalAnswerer& m_answerer;
    bool m_chinese;
    std::unique_ptr<knitgrid::SettingsLanguageStore> m_store;
    std::unique_ptr<knitgrid::CKnitgridApp> m_app;
    std::unique_ptr<knitgrid::CMainFrame> m_frame;
    MouseHand m_hand;
};

}  // namespace monkey
