#include <QApplication>
#include <QLocale>

#include "knitgrid/shell/knitgrid_app.h"
#include "knitgrid/shell/locale_id.h"
#include "knitgrid/shell/main_frame.h"
#include "knitgrid/shell/settings_language_store.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    knitgrid::SettingsLanguageStore languageStore;
    knitgrid::CKnitgridApp app(
        languageStore,
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()),
        knitgrid::windowsLocaleId(QLocale::system()));
    knitgrid::CMainFrame frame(app);
    frame.showMaximized();
    return qtApp.exec();
}
