#pragma once

#include <memory>

#include "chain_checks.h"
#include "input.h"
#include "session.h"

namespace chain {
class CChainDlg;
}

namespace monkey {

// The chain editor's window with a program loaded from the scratch folder,
// played with: its menus, buttons, lists, fields and painted panels, wheel
// notches and keys. The checks: the editor's counts and the program's
// ranges, and the catalogue read back to the same bytes.
class ChainSession : public Session {
  public:
    ChainSession(const ScratchFolder& scratch, ModalAnswerer& answerer, int machineType);
    ~ChainSession() override;

    bool start(QString& error) override;
    QString act(Rng& rng) override;
    std::optional<QString> check(Rng& rng) override;

  private:
    QWidget* randomWidget(Rng& rng);
    QString triggerRandomAction(Rng& rng);
    QString typeIntoField(Rng& rng);
    void keepWindowUp();

    const ScratchFolder& m_scratch;
    ModalAnswerer& m_answerer;
    int m_machineType;
    std::unique_ptr<chain::CChainDlg> m_dlg;
    Inherited m_inherited;
    MouseHand m_hand;
};

}  // namespace monkey
