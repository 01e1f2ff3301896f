/*
 * Fills a temporary folder with sample files and then deals out paths from it to stand for what a
 * user might type or pick in a file chooser. The constructor copies the corpus first and derives
 * the damaged files from those copies, so that order matters. The copied and derived files are
 * listed in m_files, which the path and suffix lookups draw on. Files the programs save later are
 * not added to that list.
 */
#include "scratch_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "rng.h"

namespace monkey {
namespace {

const char* const kTestData = KNIT_TEST_DATA_DIR;
const char* const kFuzzCorpus = KNIT_FUZZ_CORPUS_DIR;
constexpr int kFilesPerSource = 4;

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // Without a folder the list stays empty; the caller has to ask isValid() before using any
    // path.
    if (!m_dir.isValid()) return;
    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
    const QString data = QString::fromUtf8(kTestData);
    const QString fuzz = QString::fromUtf8(kFuzzCorpus);
    copyCorpus(data + "/bitmaps", QString(), kFilesPerSource);
    copyCorpus(data + "/bmpsuite/b", QString(), kFilesPerSource);
    copyCorpus(data + "/bmpsuite/g", QString(), kFilesPerSource);
    copyCorpus(data + "/pictures", QString(), 2 * kFilesPerSource);
    copyCorpus(data + "/pictures/damaged", QString(), kFilesPerSource);
    copyCorpus(fuzz + "/hly", QStringLiteral(".hly"), kFilesPerSource);
    copyCorpus(fuzz + "/mode_bitmap", QStringLiteral(".bmp"), kFilesPerSource);
    for (const char* kind : {"cha", "cat", "cfs", "set", "mod", "mtr"})
        copyCorpus(fuzz + "/" + kind, QStringLiteral(".") + kind, kFilesPerSource);
    // Must follow the copies: a cut file is half of the first corpus file of its kind already in
    // m_files.
    addMadeFiles();
    // The chain editor reads its valve names from temp.mtr where it starts.
    const QString mtr = firstWithSuffix(QStringLiteral(".mtr"));
    if (!mtr.isEmpty()) QFile::copy(mtr, programFolder() + "/temp.mtr");
}

QString ScratchFolder::programFolder() const {
    return m_dir.filePath(QStringLiteral("program"));
}

// Copies at most `most` files, counting successful copies. The folder name goes in front, so "x"
// from hly with suffix ".hly" becomes "hly_x.hly". A target that already exists makes the copy
// fail, and the next file is tried instead.
void ScratchFolder::copyCorpus(const QString& from, const QString& suffix, int most) {
    QDir dir(from);
    // Named seeds (made to show a case) before the ones the fuzzer found.
    QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    std::stable_partition(files.begin(), files.end(),
                          [](const QFileInfo& info) { return !info.suffix().isEmpty(); });
    int taken = 0;
    for (const QFileInfo& info : files) {
        if (taken == most) break;
        if (info.suffix() == QLatin1String("md") || info.suffix() == QLatin1String("rgb")) continue;
        QString name = dir.dirName() + "_" + info.fileName();
        if (!suffix.isEmpty() && !name.endsWith(suffix)) name += suffix;
        const QString target = m_dir.filePath(name);
        if (QFile::copy(info.filePath(), target)) {
            // The copy takes over the source's permissions, which may be read-only, while
            // pathForSave() also offers these files for overwriting.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            m_files << target;
            ++taken;
        }
    }
}

void ScratchFolder::addMadeFiles() {
    // Empty files and files cut short, of every kind the programs open.
    const QStringList kinds = {".hly", ".bmp", ".png", ".jpg", ".cha",
                               ".cat", ".cfs", ".set", ".mod"};
    for (const QString& kind : kinds) {
        const QString empty = m_dir.filePath("empty" + kind);
        writeBytes(empty, {});
        m_files << empty;
        const QString source = firstWithSuffix(kind);
        // A kind with no corpus file gets just its empty file.
        if (source.isEmpty()) continue;
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        const QString cut = m_dir.filePath("cut" + kind);
        writeBytes(cut, bytes.left(bytes.size() / 2));
        m_files << cut;
    }
    // Added after the loop, so that this text never serves as the source of cut.hly.
    const QString text = m_dir.filePath("text.hly");
    writeBytes(text, "not a pattern\n");
    m_files << text;
}

QString ScratchFolder::firstWithSuffix(const QString& suffix) const {
    for (const QString& file : m_files) {
        if (file.endsWith(suffix) && !QFileInfo(file).fileName().startsWith("empty") &&
            !QFileInfo(file).fileName().startsWith("cut")) {
            return file;
        }
    }
    return {};
}

QStringList ScratchFolder::withSuffix(const QString& suffix) const {
    QStringList files;
    for (const QString& file : m_files)
        if (file.endsWith(suffix)) files << file;
    return files;
}

// Rolls 0 to 84 give a listed file, 85 to 89 the folder itself, 90 to 94 a missing file and 95 to
// 99 a missing folder. With an empty list the low rolls fall through to the folder.
QString ScratchFolder::pathForOpen(Rng& rng) const {
    const int roll = rng.between(0, 99);
    if (roll < 85 && !m_files.isEmpty())
        return m_files.at(static_cast<int>(rng.index(m_files.size())));
    if (roll < 90) return m_dir.path();
    if (roll < 95) return m_dir.filePath(QStringLiteral("missing.hly"));
    return m_dir.filePath(QStringLiteral("no/such/folder/x.cha"));
}

// Three numbered names for 70 rolls in 100 make saves land on earlier saves often. Rolls 80 to 89
// overwrite a listed file, or go to the missing folder when the list is empty.
QString ScratchFolder::pathForSave(Rng& rng, const QString& suffix) const {
    const int roll = rng.between(0, 99);
    if (roll < 70)
        return m_dir.filePath(QStringLiteral("saved%1%2").arg(rng.between(1, 3)).arg(suffix));
    if (roll < 80) return m_dir.filePath(QStringLiteral("saved_no_suffix"));
    if (roll < 90 && !m_files.isEmpty())
        return m_files.at(static_cast<int>(rng.index(m_files.size())));
    if (roll < 95) return m_dir.filePath(QStringLiteral("no/such/folder/x") + suffix);
    return m_dir.path();
}

}  // namespace monkey
