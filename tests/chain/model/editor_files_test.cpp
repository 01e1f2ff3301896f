/*
 * Drives a ChainEditor through opening, saving and importing files and checks what its panel then
 * shows. Opening a file changes the program and, depending on the kind of file, the current step
 * and the listed action group; saving first takes over the field texts handed in. The last test
 * covers the functions that work out which valves, groups and tracks a program uses.
 */
#include <gtest/gtest.h>

#include "chain/model/chain_editor.h"
#include "chain/model/chain_files.h"
#include "chain/model/panel_data.h"
#include "chain/model/program_blocks.h"
#include "test_support.h"

namespace chain {
namespace {

// Group numbers in steps count from 1 while the array counts from 0, so group 6 of the first step
// is actionGroups[5]. The tracks of 2 make that group recognisable once it is listed.
ChainProgram catalogueSource() {
    ChainProgram p;
    p.stepCount = 2;
    p.steps[0] = test::sampleStep(4);
    p.steps[0].actionGroup = 6;
    p.steps[1] = test::sampleStep(5);
    p.actionGroups[5].tracks = {2, 2, 2, 2, 2, 2};
    return p;
}

TEST(EditorFiles, OpeningShowsWhatTheFileBrought) {
    test::TempDir dir;
    ChainEditor editor;
    editor.files().openChooserConfirmed();
    auto result = editor.openFile(dir.write("a.cha", test::chainFile({test::sampleStep(8)}, 144)));
    ASSERT_EQ(result.kind, FileKind::Chain);
    EXPECT_EQ(editor.currentStep(), 1);
    EXPECT_EQ(editor.rememberedStepSelection(), 0);
    EXPECT_EQ(editor.shownActionGroup(), 1);  // the action list is not refreshed
    EXPECT_EQ(editor.fieldValue(FieldId::Size), test::sampleStep(8).size);

    editor.openFile(dir.write("b.cat", buildCatalogue(catalogueSource())));
    EXPECT_EQ(editor.shownActionGroup(), 6);
    EXPECT_EQ(editor.fieldValue(FieldId::Track1), 2);

    // The argument is a row counted from 0, so this lists group 10. The action file must then
    // bring the list back to group 1, whatever was shown before.
    editor.showActionGroup(9);
    editor.openFile(dir.write("c.cfs", actionGroupsBytes(catalogueSource().actionGroups)));
    EXPECT_EQ(editor.shownActionGroup(), 1);

    editor.openFile(dir.write("d.cha", test::chainFile({}, 144)));  // no step at all
    EXPECT_EQ(editor.program().stepCount, 0);
    EXPECT_EQ(editor.currentStep(), 0);
}

// Collects the texts as the panel shows them, including cleared fields and numbers out of range,
// which the test on a missing group passes back to commitField().
FieldTexts displayedTexts(const ChainEditor& editor) {
    FieldTexts texts;
    for (const FieldRule& rule : fieldTable())
        texts[fieldIndex(rule.id)] = editor.fieldText(rule.id);
    return texts;
}

// No step names a group here, so the list stays on group 4. It must still be refreshed, or the
// panel would go on showing the tracks from before the load instead of 1 to 6.
TEST(EditorFiles, ACatalogueWithoutStepsListsItsOwnGroup) {
    test::TempDir dir;
    ChainEditor editor;
    editor.showActionGroup(3);  // group 4: tracks 20 before the file
    ChainProgram source;
    source.actionGroups[3].tracks = {1, 2, 3, 4, 5, 6};
    source.actionGroups[3].actions[0] = {7, 1, 30};
    editor.openFile(dir.write("empty.cat", buildCatalogue(source)));
    EXPECT_EQ(editor.program().stepCount, 0);
    EXPECT_EQ(editor.shownActionGroup(), 4);
    EXPECT_TRUE(editor.actionGroupShown());
    for (int k = 0; k < kTracksPerGroup; ++k)
        EXPECT_EQ(editor.fieldText(trackField(k)), std::to_string(k + 1));
    EXPECT_EQ(editor.actionRows().size(), 1u);
}

TEST(EditorFiles, AStepNamingNoGroupLeavesThePanelWithoutOne) {
    test::TempDir dir;
    ChainEditor editor;
    ChainProgram source = catalogueSource();
    // One past the 40 groups. The reader accepts it, so the editor has to cope with a step whose
    // group cannot be listed.
    source.steps[0].actionGroup = 41;
    source.actionGroups[0].actions[0] = {7, 1, 30};
    editor.openFile(dir.write("odd.cat", buildCatalogue(source)));
    EXPECT_FALSE(editor.actionGroupShown());
    for (int k = 0; k < kTracksPerGroup; ++k) {
        EXPECT_EQ(editor.fieldText(trackField(k)), "");
        EXPECT_FALSE(editor.fieldEnabled(trackField(k)));
    }
    EXPECT_EQ(editor.fieldText(FieldId::ShownGroup), "");
    EXPECT_TRUE(editor.actionRows().empty());
    // With no group listed an action has nowhere to go, so it is refused and the groups stay as
    // the file brought them.
    EXPECT_EQ(editor.addAction(-1, {7, 1, 30}), EditRefusal::ActionGroupNumber);
    EXPECT_EQ(editor.program().actionGroups, source.actionGroups);

    // Neither the cleared fields nor the 41 read into "Act" stop the taking
    // over: another field commits and the step keeps its 41 until a group
    // that exists is named, which is then listed.
    FieldTexts texts = displayedTexts(editor);
    EXPECT_TRUE(editor.fieldOutOfRange(FieldId::Act));
    texts[fieldIndex(FieldId::Size)] = "123";
    ASSERT_FALSE(editor.commitField(FieldId::Size, texts));
    EXPECT_EQ(editor.program().steps[0].size, 123);
    EXPECT_EQ(editor.program().steps[0].actionGroup, 41);
    texts[fieldIndex(FieldId::Act)] = "6";
    ASSERT_FALSE(editor.commitField(FieldId::Act, texts));
    EXPECT_TRUE(editor.actionGroupShown());
    EXPECT_EQ(editor.shownActionGroup(), 6);
    EXPECT_EQ(editor.fieldText(FieldId::Track1), "2");
    EXPECT_TRUE(editor.fieldEnabled(FieldId::Track1));
    EXPECT_EQ(editor.program().steps[0].actionGroup, 6);
}

// A refused field does not block the save: Grad2 is reported, yet the status is Saved. Callers
// therefore have to look at both fieldRefusal and result. The second save, with a valid Grad2, is
// read back to show that the typed 150 reached the file.
TEST(EditorFiles, SaveTakesOverTheFieldsAndGoesOnAfterARefusal) {
    test::TempDir dir;
    ChainEditor editor;
    EXPECT_EQ(editor.saveCatalogue(dir.file("x.cat"), test::shownTexts(editor)).result.status,
              FileSession::SaveStatus::Incomplete);
    editor.openFile(dir.write("b.cat", buildCatalogue(catalogueSource())));
    FieldTexts texts = test::shownTexts(editor);
    texts[fieldIndex(FieldId::TotalNeedles)] = "150";
    texts[fieldIndex(FieldId::Grad2)] = "11";  // out of range: reported, the save goes on
    auto save = editor.saveCatalogue(dir.file("x.cat"), texts);
    ASSERT_TRUE(save.fieldRefusal);
    EXPECT_EQ(save.fieldRefusal->field, FieldId::Grad2);
    EXPECT_EQ(save.result.status, FileSession::SaveStatus::Saved);
    texts[fieldIndex(FieldId::Grad2)] = "1";
    save = editor.saveCatalogue(dir.file("y.cat"), texts);
    EXPECT_FALSE(save.fieldRefusal);
    ChainProgram back;
    readCatalogueFile(common::readFile(dir.file("y.cat")), back);
    EXPECT_EQ(back.totalNeedles, 150);  // the count shown in the field
}

TEST(EditorFiles, ModeImportAndSave) {
    test::TempDir dir;
    ChainEditor editor;
    editor.addStep(3, -1);
    // 130 bytes hold two whole 64-byte records and two spare bytes, which are ignored. Byte 1 of a
    // record is the action group. The two records join the step already there, giving 3, and the
    // first imported one becomes current.
    std::vector<std::uint8_t> bytes(130, 0);
    bytes[1] = 4;
    bytes[64 + 1] = 5;
    auto outcome = editor.importModeFile(dir.write("a.mod", bytes));
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_EQ(editor.program().stepCount, 3);
    EXPECT_EQ(editor.currentStep(), 2);
    EXPECT_EQ(editor.program().steps[2].actionGroup, 5);

    outcome = editor.importModeFile(dir.file("missing.mod"));
    EXPECT_NE(outcome.error.find("missing.mod"), std::string::npos);
    // 201 records are one more than a program can hold, so the import fails and the count stays at
    // 3.
    outcome = editor.importModeFile(dir.write("big.mod", std::vector<std::uint8_t>(201 * 64, 0)));
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(editor.program().stepCount, 3);

    EXPECT_EQ(editor.saveModeFile(dir.file("out.mod")), "");
    EXPECT_EQ(common::readFile(dir.file("out.mod")).size(), 3u * 64);
    EXPECT_NE(editor.saveModeFile(dir.file("no/out.mod")), "");
}

TEST(EditorFiles, ValveNamesFromTheStartDirectory) {
    test::TempDir dir;
    ChainEditor editor;
    EXPECT_EQ(editor.loadValveNames(dir.path()), "没有找到temp.mtr文件");
    EXPECT_EQ(editor.program().valveName(3), "Opener");
    common::ByteWriter mtr(30);
    // The number at offset 26 says where the name table starts, here at 30. Entries are 52 bytes
    // long with the text at byte 2, so 30 + 52 * 2 + 2 is the name of valve 3. Valve 1 has no text
    // in the file and reads as empty after the load.
    mtr.u32At(26, 30);
    mtr.bytesAt(30 + 52 * 2 + 2, std::vector<std::uint8_t>{'D', 'o', 'o', 'r'});
    dir.write("temp.mtr", mtr.data());
    EXPECT_EQ(editor.loadValveNames(dir.path()), "");
    EXPECT_EQ(editor.program().valveName(3), "Door");
    EXPECT_EQ(editor.program().valveName(1), "");
}

// Usage is a mask per valve, 1 for in and 2 for out, indexed from 0: valve 5 is used in modes 1
// and 6, so usage[4] is 1 + 2 = 3. Valve 73 and mode 8 do not exist and must leave no trace.
TEST(PanelData, ValveUsageGroupsAndTracks) {
    ActionGroup group;
    group.actions[0] = {5, 1, 0};   // IN
    group.actions[1] = {5, 6, 0};   // ->OUT
    group.actions[2] = {6, 2, 0};   // OUT->
    group.actions[4] = {73, 1, 0};  // no such valve
    group.actions[5] = {7, 8, 0};   // no such mode
    const auto usage = valveUsage(group);
    EXPECT_EQ(usage[4], 3);
    EXPECT_EQ(usage[5], 2);
    EXPECT_EQ(usage[6], 0);

    ChainProgram p;
    p.stepCount = 3;
    p.steps[0].actionGroup = 2;
    p.steps[1].actionGroup = 0;   // names no group
    p.steps[2].actionGroup = 41;  // names no group
    p.steps[3].actionGroup = 3;   // beyond the step count
    p.actionGroups[1].tracks = {1, 0, 21, 4, 5, 6};
    const auto groups = usedActionGroups(p);
    EXPECT_TRUE(groups[1]);
    EXPECT_EQ(std::count(groups.begin(), groups.end(), true), 1);
    // Of the six tracks of group 2, the 0 and the 21 lie outside 1 to 20 and are skipped, leaving
    // four. With machine type 5 the sixth entry, track 6, no longer counts.
    auto tracks = usedTracks(p);
    EXPECT_EQ(std::count(tracks.begin(), tracks.end(), true), 4);  // 1, 4, 5, 6
    p.machineType = 5;
    tracks = usedTracks(p);
    EXPECT_FALSE(tracks[5]);
    EXPECT_TRUE(tracks[4]);
    EXPECT_EQ(feederTrack(p.actionGroups[1], 2), std::nullopt);
    p.totalNeedles = 300;
    EXPECT_EQ(shownNeedles(p), 256);
}

}  // namespace
}  // namespace chain
