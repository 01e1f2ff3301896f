// Large pattern files and bitmaps are read off the window's thread, with the
// percentage and Cancel after a moment; the document changes only once the
// whole file was read and found good, on the window's thread.
#include "knitgrid/document/bitmap_import.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/progress_text_ids.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/background_task.h"
#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/main_frame.h"

namespace knitgrid {

std::optional<HlyFileRead> CMainFrame::readHlyInBackground(const std::filesystem::path& path) {
    return runInBackground<HlyFileRead>(
        this, m_app.LoadText(text::kReadingHlyProgress), m_app.LoadText(text::kCancel),
        [path](BackgroundWork& work) { return readHlyFile(path, work.meter()); });
}

std::optional<BitmapLoad> CMainFrame::loadBitmapInBackground(const std::filesystem::path& path) {
    // Throws common::FileError again here when the file cannot be read.
    return runInBackground<BitmapLoad>(
        this, m_app.LoadText(text::kReadingBitmapProgress), m_app.LoadText(text::kCancel),
        [path](BackgroundWork& work) { return loadBitmapFile(path, work.meter()); });
}

}  // namespace knitgrid
