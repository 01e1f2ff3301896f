#include "knitgrid/shell/starter_modes.h"

#include <QDir>
#include <QFile>

#include "common/errors.h"
#include "knitgrid/view/molds/mode_library.h"

// The shipped mode pictures are compiled into this static library; their
// registration has to be called from outside any namespace.
static void initStarterModeResources() {
    Q_INIT_RESOURCE(modes);
}

namespace knitgrid {
namespace {

const char* const kShippedModes = ":/modes";

}  // namespace

int installStarterModeLibrary(const std::filesystem::path& programDirectory) {
    initStarterModeResources();
    std::vector<view::StarterMode> modes;
    QDir shipped{QLatin1String(kShippedModes)};
    for (const QString& name : shipped.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        QFile file(shipped.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QByteArray bytes = file.readAll();
        modes.push_back({name.toStdString(), {bytes.begin(), bytes.end()}});
    }
    try {
        return view::installStarterModes(view::modeFolder(programDirectory), modes);
    } catch (const common::FileError&) {
        return 0;  // a folder that cannot be written: the library starts empty
    }
}

}  // namespace knitgrid
