#include "knitgrid/shell/toolbar_icons.h"

#include <QFile>

// The pictures are compiled into this static library; a program linking it
// registers them once before the first use.
static void registerPictureResources() {
    Q_INIT_RESOURCE(knitgrid);
}

namespace knitgrid {

void loadPictures() {
    static const bool loaded = [] {
        registerPictureResources();
        return true;
    }();
    (void)loaded;
}

QIcon toolbarIcon(int commandId) {
    loadPictures();
    QString path = QStringLiteral(":/toolbar/%1.svg").arg(commandId);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace knitgrid
