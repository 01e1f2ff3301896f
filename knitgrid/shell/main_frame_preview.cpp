// The Sock Preview window beside the pattern, shown and hidden from the
// Examine menu like the bars.
#include "knitgrid/commands/command_ids.h"
#include "knitgrid/preview/ui/sock_preview_area.h"
#include "knitgrid/preview/ui/sock_preview_dock.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/view/ui/knitgrid_view.h"

namespace knitgrid {

void CMainFrame::createSockPreview() {
    m_sockPreview = new CSockPreviewDock(m_app.document(), this);
    addDockWidget(Qt::RightDockWidgetArea, m_sockPreview);
    m_sockPreview->hide();
    // Every edit repaints the pattern view: the preview looks after it.
    m_sockPreview->followView(m_view->viewport());
    m_sockPreview->area()->setBeforeExport([this] { settleSelection(); });
    connectBarToggle(commands::kSockPreview, m_sockPreview);
    // Queued: the dock is hidden only after its close event.
    connect(m_sockPreview, &CSockPreviewDock::closed, this, &CMainFrame::refreshCheckMarks,
            Qt::QueuedConnection);
}

}  // namespace knitgrid
