#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStringList>

#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/locale_id.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/settings_language_store.h"

// Start-up: the language, the program directory and setup.ini (all read by
// the application object, which then makes the one document), the main
// window with its start-up picture, the file named on the command line, and
// the window shown maximized.
int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Knitgrid"));
    knitgrid::SettingsLanguageStore languageStore;
    knitgrid::CKnitgridApp app(
        languageStore,
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()),
        knitgrid::windowsLocaleId(QLocale::system()));
    knitgrid::CMainFrame frame(app, /*allowStartupPicture=*/true);
    const QStringList arguments = QCoreApplication::arguments();
    // A file name that cannot be opened has been refused with a message; the
    // program goes on with the empty document.
    if (arguments.size() > 1) frame.openFile(arguments.at(1));
    // Without a window manager "maximized" means nothing: the window takes the
    // screen's free area first.
    if (QScreen* screen = frame.screen()) frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    frame.repaint();
    return qtApp.exec();
}
