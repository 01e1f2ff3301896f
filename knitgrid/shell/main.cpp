#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>

#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/locale_id.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/settings_language_store.h"
#include "knitgrid/shell/starter_modes.h"

// Start-up: the language, the program directory and setup.ini (all read by
// the application object, which then makes the one document), the main
// window with its start-up picture, the offer of unsaved work left by a run
// that did not end cleanly, the file named on the command line, and the
// window shown maximized.
int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Knitgrid"));
    knitgrid::SettingsLanguageStore languageStore;
    knitgrid::CKnitgridApp app(
        languageStore,
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()),
        knitgrid::windowsLocaleId(QLocale::system()),
        std::filesystem::path(
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdU16String()));
    knitgrid::installStarterModeLibrary(app.state().programDirectory());
    knitgrid::CMainFrame frame(app, /*allowStartupPicture=*/true);
    frame.showAtStart();
    frame.repaint();
    // Once the window is up, work a run that did not end cleanly left behind
    // is offered first; then the file named on the command line opens as
    // Open opens it (asking before it replaces recovered work). One that
    // cannot be opened is refused with a message over the window, and the
    // program goes on with the empty document.
    const QStringList arguments = QCoreApplication::arguments();
    frame.offerRecoveryWhenShown(arguments.size() > 1 ? arguments.at(1) : QString());
    return qtApp.exec();
}
