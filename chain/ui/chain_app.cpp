#include "chain/ui/chain_app.h"

#include "chain/model/machine_type.h"
#include "chain/ui/chain_dlg.h"

namespace chain {

CChainApp::CChainApp(std::filesystem::path startDirectory)
    : m_startDirectory(std::move(startDirectory)),
      m_machineType(readMachineType(m_startDirectory)) {}

int CChainApp::run() {
    CChainDlg dialog(m_machineType, m_startDirectory);
    dialog.exec();
    return 0;
}

}  // namespace chain
