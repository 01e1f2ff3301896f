/*
 * Reads program files by the kind their extension names and writes the whole program as a
 * catalogue. A successful open adds the file's parts to a bit mask, and saving is refused until
 * the mask is full. The session also steers which extension the open chooser offers next.
 * Exceptions from reading and writing are turned into error texts here, except in readProgramFile,
 * which lets them through to its caller.
 */
#include "chain/model/file_session.h"

#include <exception>
#include <utility>

#include "chain/model/chain_files.h"
#include "chain/model/file_problems.h"
#include "common/errors.h"
#include "common/file_io.h"

namespace chain {
namespace {

// Program files are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxProgramFileSize = std::size_t{16} << 20;

// Indexed by m_openDialogIndex, so the order is the one in which the chooser steps through the
// kinds: chain, action, settings.
constexpr std::array<std::string_view, 3> kOpenDefaultExtensions = {"cha", "cfs", "set"};

struct KindSpelling {
    std::string_view lower;
    std::string_view upper;
    FileKind kind;
};
// Tested in this order.
constexpr std::array<KindSpelling, 4> kKindSpellings = {{{".cha", ".CHA", FileKind::Chain},
                                                         {".cat", ".CAT", FileKind::Catalogue},
                                                         {".cfs", ".CFS", FileKind::Action},
                                                         {".set", ".SET", FileKind::Settings}}};

// After each single file the chooser offers the one that usually follows.
int openDialogIndexAfter(FileKind kind, int current) {
    // The kind really read decides, whatever was offered: after an action file the index is 2, for
    // settings. A catalogue needs no follower and leaves the index alone.
    switch (kind) {
        case FileKind::Chain:
            return 1;
        case FileKind::Action:
            return 2;
        case FileKind::Settings:
            return 0;
        case FileKind::Catalogue:
            break;
    }
    return current;
}

int partsOf(FileKind kind) {
    switch (kind) {
        case FileKind::Chain:
            return kStepsLoaded;
        case FileKind::Action:
            return kActionsLoaded;
        case FileKind::Settings:
            return kSettingsLoaded;
        case FileKind::Catalogue:
            break;
    }
    // A catalogue holds the whole program and so counts as all three parts.
    return kAllPartsLoaded;
}

void readByKind(FileKind kind, std::span<const std::uint8_t> data, ChainProgram& program) {
    switch (kind) {
        case FileKind::Chain:
            readChainFile(data, program);
            return;
        case FileKind::Catalogue:
            readCatalogueFile(data, program);
            return;
        case FileKind::Action:
            readActionFile(data, program);
            return;
        case FileKind::Settings:
            readSettingsFile(data, program);
            return;
    }
}

}  // namespace

std::optional<FileKind> fileKindFromName(std::string_view fileName) {
    // The last dot counts: "a.cat.cha" is a chain file. A name that is nothing but ".cha" is
    // accepted too, which std::filesystem's extension() would not see as an extension.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = fileName.substr(dot);
    for (const KindSpelling& spelling : kKindSpellings) {
        if (extension == spelling.lower || extension == spelling.upper) return spelling.kind;
    }
    return std::nullopt;
}

std::string incompleteProgramMessage(int loadedParts) {
    constexpr std::array<std::pair<int, std::string_view>, 3> kParts = {{
        {kStepsLoaded, "链条文件（*.cha）未打开"},
        {kActionsLoaded, "动作文件（*.cfs）未打开"},
        {kSettingsLoaded, "设置文件（*.set）未打开"},
    }};
    std::string message(kIncompleteProgramMessage);
    for (const auto& [part, text] : kParts) {
        // One line for each bit not set: loadedParts 5 (steps and settings) lists the action file
        // alone.
        if ((loadedParts & part) == 0) message += "\n" + std::string(text);
    }
    if (loadedParts != kAllPartsLoaded) message += "\n（或打开一个目录文件 *.cat）";
    return message;
}

std::string_view FileSession::openDefaultExtension() const {
    // The index stays within 0..2, as it is set by openDialogIndexAfter or by the wrapping step
    // below.
    return kOpenDefaultExtensions[static_cast<std::size_t>(m_openDialogIndex)];
}

void FileSession::openChooserConfirmed() {
    // Moves on at confirmation, before the file is read. If the open then fails or reads a
    // catalogue, this step stands; a single file read successfully sets the index by its kind.
    m_openDialogIndex = (m_openDialogIndex + 1) % static_cast<int>(kOpenDefaultExtensions.size());
}

FileKind readProgramFile(const std::filesystem::path& path, ChainProgram& program) {
    const auto kind = fileKindFromName(path.filename().string());
    if (!kind) {
        throw common::FileError(path, "the name does not end in .cha, .cfs, .set or .cat");
    }
    const std::vector<std::uint8_t> data = common::readFile(path, kMaxProgramFileSize);
    // Format errors know an offset but no path, so they are wrapped to add it; errors thrown by
    // readFile above pass through unchanged.
    try {
        readByKind(*kind, data, program);
    } catch (const common::FormatError& e) {
        throw ChainFileError(path, e);
    }
    return *kind;
}

FileSession::OpenResult FileSession::open(const std::filesystem::path& path,
                                          ChainProgram& program) {
    OpenResult result;
    // Returns neither a kind nor an error, so the caller can tell "nothing to do" from a failed
    // read.
    if (path.empty() || !fileKindFromName(path.filename().string())) return result;
    try {
        const FileKind kind = readProgramFile(path, program);
        // A failed read jumps past these lines, so index and parts change after a success only.
        // Parts add up: chain then action gives 1 | 2 = 3, and settings completes it to 7.
        m_openDialogIndex = openDialogIndexAfter(kind, m_openDialogIndex);
        m_loadedParts |= partsOf(kind);
        result.kind = kind;
    } catch (const std::exception& e) {
        result.error = fileErrorText(e);
    }
    return result;
}

FileSession::SaveResult FileSession::saveCatalogue(const std::filesystem::path& path,
                                                   const ChainProgram& program) const {
    if (path.empty()) return {SaveStatus::NothingChosen, {}};
    // Tested before anything is written, so a refused save leaves an existing file as it was.
    if (!canSaveCatalogue())
        return {SaveStatus::Incomplete, incompleteProgramMessage(m_loadedParts)};
    try {
        // The catalogue is built in full before writing starts; if building throws, the target is
        // not touched and the save is reported as Failed.
        common::writeFileAtomically(path, buildCatalogue(program));
    } catch (const std::exception& e) {
        return {SaveStatus::Failed, fileErrorText(e)};
    }
    return {SaveStatus::Saved, {}};
}

}  // namespace chain
