#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace monkey {

class Rng;

// The monkey's folder of files: a small corpus of good and damaged files
// (pictures, bitmaps, HLY patterns, chain files) copied from the test data
// and the fuzz seeds, plus a few made here (empty, cut short, wrong kind).
// File dialogs are only ever answered with paths in this folder, so nothing
// the monkey saves lands anywhere else.
class ScratchFolder {
  public:
    ScratchFolder();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // The program folder handed to the programs (setup.ini, language store,
    // the chain editor's start files).
    QString programFolder() const;
    // A path for a file dialog: mostly a corpus file, sometimes a new name,
    // a folder or a name that cannot exist.
    QString pathForOpen(Rng& rng) const;
    QString pathForSave(Rng& rng, const QString& suffix) const;
    // A corpus file whose name ends with `suffix`; empty when there is none.
    QString firstWithSuffix(const QString& suffix) const;
    QStringList withSuffix(const QString& suffix) const;

  private:
    void copyCorpus(const QString& from, const QString& suffix, int most);
    void addMadeFiles();

    QTemporaryDir m_dir;
    QStringList m_files;
};

}  // namespace monkey
