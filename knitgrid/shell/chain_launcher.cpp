/*
 * Builds the path of the chain program in a given directory, checks that it is an executable file
 * and starts it detached, returning the path tried either way.
 */
#include "knitgrid/shell/chain_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace knitgrid {
namespace {

#ifdef Q_OS_WIN
const char* const kChainProgram = "chain.exe";
#else
const char* const kChainProgram = "chain";
#endif

}  // namespace

ChainStart startChainEditor(const std::filesystem::path& programDirectory) {
    QDir directory(QString::fromStdU16String(programDirectory.u16string()));
    ChainStart result;
    result.program = QDir::toNativeSeparators(directory.filePath(QLatin1String(kChainProgram)));
    QFileInfo program(result.program);
    // The path is already in the result, so a caller can name it even when started stays false.
    if (!program.isFile() || !program.isExecutable()) return result;
    result.started = QProcess::startDetached(result.program, {}, directory.path());
    return result;
}

}  // namespace knitgrid
