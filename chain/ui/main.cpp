#include <QApplication>
#include <filesystem>

#include "chain/ui/chain_app.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    // "配置.ini" and "temp.mtr" are looked for where the program was started.
    chain::CChainApp app(std::filesystem::current_path());
    // chain [FILE...]: each file is opened as "Open..." would open it.
    QStringList files = QApplication::arguments();
    files.removeFirst();
    return app.run(files);
}
