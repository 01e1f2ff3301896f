#include "chain/ui/chain_app.h"

#include <QTimer>

#include "chain/model/machine_type.h"
#include "chain/ui/chain_dlg.h"

namespace chain {

CChainApp::CChainApp(std::filesystem::path startDirectory)
    : m_startDirectory(std::move(startDirectory)),
      m_machineType(readMachineType(m_startDirectory)) {}

int CChainApp::run(const QStringList& files) {
    CChainDlg dialog(m_machineType, m_startDirectory);
    // The files are read once the window stands, so that a message about
    // one of them appears over it.
    if (!files.isEmpty())
        QTimer::singleShot(0, &dialog, [&dialog, files] { dialog.openFiles(files); });
    dialog.exec();
    return 0;
}

}  // namespace chain
