// The file commands of the chain editor and what each leaves on screen.

#include <exception>

#include "chain/model/chain_editor.h"
#include "chain/model/file_problems.h"
#include "chain/model/mode_file.h"
#include "chain/model/range_report.h"
#include "chain/model/valve_name_file.h"

namespace chain {

FileSession::OpenResult ChainEditor::openFile(const std::filesystem::path& path) {
    const bool wasModified = modified();
    FileSession::OpenResult result = m_files.open(path, m_program);
    if (!result.kind) return result;
    switch (*result.kind) {
        case FileKind::Chain:
        case FileKind::Catalogue:
            m_stepSelection = 0;
            m_currentStep = 0;
            // A file without steps leaves no step on show.
            if (m_program.stepCount == 0) clearStepFields();
            showStep(0, *result.kind == FileKind::Catalogue);
            // A catalogue without steps still brought new action groups: the
            // group on show is listed again from them.
            if (*result.kind == FileKind::Catalogue && m_program.stepCount == 0)
                showActionGroup(shownActionGroup() - 1);
            break;
        case FileKind::Action:
            showActionGroup(0);
            break;
        case FileKind::Settings:
            break;
    }
    // Opening is undone like an edit. What was read is as its file holds it:
    // a catalogue is a whole program, so nothing is left unsaved after it; a
    // single file leaves the mark as it was.
    result.outOfRange = outOfRangeMessage(valuesOutOfRange(m_program, *result.kind));
    recordChange("Open " + path.filename().string());
    if (!wasModified || *result.kind == FileKind::Catalogue) markSaved();
    return result;
}

FileSession::OpenResult ChainEditor::openChosenFile(const std::filesystem::path& path) {
    m_files.openChooserConfirmed();
    return openFile(path);
}

ChainEditor::CatalogueSave ChainEditor::saveCatalogue(const std::filesystem::path& path,
                                                      const FieldTexts& texts) {
    CatalogueSave save;
    if (path.empty()) {
        save.result = {FileSession::SaveStatus::NothingChosen, {}};
        return save;
    }
    if (!m_files.canSaveCatalogue()) {
        save.result = m_files.saveCatalogue(path, m_program);
        return save;
    }
    save.fieldRefusal = takeOverFields(texts);
    recordChange("Save");
    save.result = m_files.saveCatalogue(path, m_program);
    if (save.result.status == FileSession::SaveStatus::Saved) markSaved();
    return save;
}

ChainEditor::ModeImport ChainEditor::importModeFile(const std::filesystem::path& path) {
    ModeImport outcome;
    std::vector<StepRecord> records;
    try {
        records = loadModeFile(path);
    } catch (const std::exception& e) {
        outcome.error = fileErrorText(e);
        return outcome;
    }
    outcome.refusal = importModeRecords(records);
    return outcome;
}

std::string ChainEditor::saveModeFile(const std::filesystem::path& path) {
    try {
        chain::saveModeFile(path, m_program);
    } catch (const std::exception& e) {
        return fileErrorText(e);
    }
    // A mode file holds the steps only: the action groups, tracks and
    // settings changed since the last catalogue are still unsaved.
    return {};
}

std::string ChainEditor::loadValveNames(const std::filesystem::path& startDirectory) {
    ValveNameFileResult result = readValveNameFile(startDirectory);
    if (result.status != ValveNameFileResult::Status::Read) return result.error;
    m_program.valveNames = std::move(result.names);
    // The names come with the machine: they are where editing starts.
    m_history.reset(snapshot());
    return {};
}

}  // namespace chain
