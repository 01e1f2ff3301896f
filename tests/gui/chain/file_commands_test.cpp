/*
 * Drives the chain editor's window through its menu actions and checks the files it reads and
 * writes, the messages it shows and the size it takes. The tests write input files into a
 * temporary folder, open them through the same actions a user triggers, and read saved files back
 * with the model's own functions. File choosers and message boxes are answered by handlers, which
 * have to be set up before the action is triggered, because a modal dialog holds up the triggering
 * call until it closes.
 */
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <cstdlib>

#include "chain/model/chain_files.h"
#include "chain/model/program_blocks.h"
#include "chain/ui/about_dlg.h"
#include "chain_dialog_fixture.h"
#include "common/file_io.h"

namespace chain::testing {
namespace {

constexpr std::size_t kSettingsTracksOffset = 2048;

// Builds a settings file image that is zero except for the packed tracks at their offset. The
// packed data must fit between that offset and kSetImageSize, since std::copy does not check the
// end.
std::vector<std::uint8_t> settingsFile(const NeedleSelection& tracks) {
    std::vector<std::uint8_t> bytes(kSetImageSize, 0);
    const std::vector<std::uint8_t> packed = packTracks(tracks);
    std::copy(packed.begin(), packed.end(), bytes.begin() + kSettingsTracksOffset);
    return bytes;
}

class FileCommands : public ChainDialogTest {
  protected:
    // The fatal assertion leaves only this helper, not the calling test, so a missing action is
    // reported here and the test then carries on with its own checks.
    void trigger(const char* name) {
        QAction* action = dlg().findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // "Open..." answered with `file`; returns the filter the chooser preselected.
    QString open(const std::filesystem::path& file, std::function<void()> then = {}) {
        QString filter;
        chooseFile(file, &filter, then);
        trigger("open");
        return filter;
    }
};

TEST_F(FileCommands, MenusAndCaption) {
    start();
    // Qt keeps the [*] placeholder in windowTitle(); it is replaced by the modified mark only in
    // the title bar.
    EXPECT_EQ(dlg().windowTitle(), "Chain Setting[*]");  // no file yet
    QStringList bar;
    for (QAction* action : dlg().findChild<QMenuBar*>()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{"File", "Edit", "Parameters", "Help"}));
    QStringList file;
    // The first entry of the bar is File, as the check above has just established.
    for (QAction* action : dlg().findChild<QMenuBar*>()->actions().first()->menu()->actions())
        file << action->text();
    EXPECT_EQ(file, (QStringList{"Open...", "Mode Import...", "Mode Save...", "Save..."}));
}

TEST_F(FileCommands, AboutBox) {
    start();
    QAction* about = dlg().findChild<QAction*>("about");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "关于 chain(&A)...");
    QString caption;
    QString version;
    // The handler writes to locals by reference, which is sound because trigger() below returns
    // only after the box has closed.
    onNextModal<CAboutDlg>([&](CAboutDlg* box) {
        caption = box->windowTitle();
        version = box->findChild<QLabel*>("version")->text();
        // The box must be closed from inside the handler, or the test would hang in it.
        box->findChild<QDialogButtonBox*>()->buttons().first()->click();
    });
    about->trigger();
    EXPECT_EQ(caption, "About chain");
    EXPECT_EQ(version, "chain Ver1.0");
}

TEST_F(FileCommands, SaveRightAfterStartIsRefused) {
    start();
    const auto target = m_dir.file("out.cat");
    QString message;
    QString caption;
    // The message box comes after the file has been chosen, so its handler is armed from the
    // chooser's callback.
    chooseFile(target, nullptr, [&] { expectMessage(&message, &caption); });
    trigger("save");
    EXPECT_TRUE(message.startsWith("打开文件不全\n")) << message.toStdString();
    EXPECT_TRUE(message.contains("链条文件（*.cha）未打开")) << message.toStdString();
    EXPECT_EQ(caption, "提示");
    // The refusal must come before anything is written to disk.
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(FileCommands, AFileThatCannotBeReadIsNamedWithItsReason) {
    start();
    const auto damaged = m_dir.write("bad.cha", test::chainFile({}, 144, 308, -5));
    QString message;
    open(damaged, [&] { expectMessage(&message); });
    EXPECT_TRUE(message.contains(QString::fromStdString(damaged.string())))
        << message.toStdString();
    // A failed read leaves the program without steps.
    EXPECT_EQ(program().stepCount, 0);
}

// A chain, an action and a settings file opened through the window, a step
// and an action edited there, and the catalogue saved: the core reads back
// what was edited.
TEST_F(FileCommands, OpenEditAndSaveACatalogue) {
    start();
    ChainStep first = test::sampleStep(1);
    // Group numbers in a step count from 1, so group 2 is filled in at groups[1] below.
    first.actionGroup = 2;
    std::array<ActionGroup, kActionGroupCount> groups{};
    groups[1].actions[0] = {4, 1, 30};
    groups[1].actions[1] = {8, 2, 60};
    NeedleSelection tracks;
    tracks.tracks[2][7] = 1;

    // The three files are opened one after another into the same program. Each must leave alone
    // what the earlier ones brought in, which the catalogue read back at the end confirms.
    EXPECT_TRUE(open(m_dir.write("p.cha", test::chainFile({first, test::sampleStep(2)}, 144)))
                    .startsWith("*.cha(ChainFile)"));
    EXPECT_EQ(dlg().stepList()->itemCount(), 2);
    EXPECT_EQ(field(FieldId::TotalNeedles)->text(), "144");
    EXPECT_EQ(open(m_dir.write("p.cfs", actionGroupsBytes(groups))).toStdString(),
              "*.cfs(ActFile)");
    EXPECT_EQ(open(m_dir.write("p.set", settingsFile(tracks))).toStdString(), "*.set(SetFile)");

    clickRow(dlg().stepList(), 0);
    // Selecting the first step lists the two actions of its group 2.
    ASSERT_EQ(dlg().actionList()->itemCount(), 2);
    typeInto(field(FieldId::Speed), "123");
    QTest::keyClick(field(FieldId::Speed), Qt::Key_Return);
    // The queued action is the answer to the dialog that the double click opens, so it has to be
    // pushed first. It turns row 1 from {8, 2, 60} into {9, 7, 45}.
    dlg().valveActions.push_back(ValveAction{9, 7, 45});
    doubleClickRow(dlg().actionList(), 1);

    const auto saved = m_dir.file("p.cat");
    chooseFile(saved);
    trigger("save");
    ASSERT_TRUE(std::filesystem::exists(saved));

    ChainProgram read;
    readCatalogueFile(common::readFile(saved, 1 << 20), read);
    ASSERT_EQ(read.stepCount, 2);
    EXPECT_EQ(read.steps[0].speed, 123);
    // The sizes and the first action were not edited and must come through unchanged.
    EXPECT_EQ(read.steps[0].size, first.size);
    EXPECT_EQ(read.steps[1].size, test::sampleStep(2).size);
    EXPECT_EQ(read.actionGroups[1].actions[0], (ValveAction{4, 1, 30}));
    EXPECT_EQ(read.actionGroups[1].actions[1], (ValveAction{9, 7, 45}));
    EXPECT_EQ(read.needleSelection, tracks);
    EXPECT_EQ(read.totalNeedles, 144);
}

TEST_F(FileCommands, ModeFilesSaveTheStepsAndImportAfterTheCurrentStep) {
    start();
    appendSteps({1, 2});
    const auto mode = m_dir.file("run.mod");
    chooseFile(mode);
    trigger("modeSave");
    // A mode file holds bare step records without a header, so two steps take exactly two records.
    ASSERT_EQ(std::filesystem::file_size(mode), 2u * kStepRecordSize);

    clickRow(dlg().stepList(), 0);
    chooseFile(mode);
    press(32771);  // "Mode Imp"
    QStringList rows;
    for (int r = 0; r < dlg().stepList()->itemCount(); ++r)
        rows << dlg().stepList()->itemText(r, 0);
    // The list was Start, Inside with row 0 current. The import puts its own Start, Inside behind
    // row 0, at rows 1 and 2, and pushes the old Inside down to row 3.
    EXPECT_EQ(rows, (QStringList{"Start", "Start", "Inside", "Inside"}));
    // The last imported step becomes the current one.
    EXPECT_EQ(dlg().editor().currentStep(), 2);
}

// Writes the main window with a loaded program when KNIT_SCREENSHOTS names a
// folder; otherwise does nothing.
// A program that fills every panel: steps on several groups, group 3 with
// valve 5 used both ways, its six tracks set and drawn.
ChainProgram screenshotProgram() {
    ChainProgram source;
    source.totalNeedles = 200;
    source.stepCount = 4;
    for (int i = 0; i < source.stepCount; ++i)
        source.steps[static_cast<std::size_t>(i)] = test::sampleStep(i + 2);
    source.steps[0].actionGroup = 3;
    source.steps[0].direction = 0;
    source.steps[1].direction = 1;
    // Index 2 is group 3, the group the first step uses.
    ActionGroup& group = source.actionGroups[2];
    group.actions[0] = {5, 3, 100};   // IN->
    group.actions[1] = {5, 6, 300};   // ->OUT: valve 5 both ways
    group.actions[2] = {21, 6, 400};  // ->OUT
    group.actions[3] = {33, 1, 999};  // IN
    group.actions[4] = {72, 0, 200};  // OUT
    // These track numbers count from 1, while the track array filled below is indexed from 0.
    group.tracks = {1, 2, 3, 4, 5, 6};
    for (int n = 0; n < kTrackLength; ++n) {
        auto& tracks = source.needleSelection.tracks;
        tracks[0][static_cast<std::size_t>(n)] = n % 2;
        tracks[1][static_cast<std::size_t>(n)] = n % 4 == 0;
        tracks[2][static_cast<std::size_t>(n)] = n < 60;
        // Runs of eight needles alternate, starting with a clear run for needles 1 to 8.
        tracks[3][static_cast<std::size_t>(n)] = (n / 8) % 2;
        tracks[4][static_cast<std::size_t>(n)] = n % 3 == 1;
        tracks[5][static_cast<std::size_t>(n)] = n >= 100;
    }
    return source;
}

// A menu takes no focus: the field being edited is committed before the
// command runs, so a mode file holds the speed the window shows.
TEST_F(FileCommands, AMenuCommandCommitsTheFieldBeingEdited) {
    start();
    appendSteps({5});
    // Nothing leaves the field after this, so the menu command itself has to commit the value.
    typeInto(field(FieldId::Speed), "77");
    const std::filesystem::path file = m_dir.file("one.mod");
    chooseFile(file);
    trigger("modeSave");
    EXPECT_EQ(program().steps[0].speed, 77);
    EXPECT_EQ(field(FieldId::Speed)->text(), "77");
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A loaded program's window, with its title bar, fits a 1366 x 768 screen.
TEST_F(FileCommands, TheLoadedWindowFitsASmallScreen) {
    constexpr int kScreenWidth = 1366;
    constexpr int kScreenHeight = 768;
    constexpr int kTitleBarAllowance = 40;
    for (int machineType : {5, 6}) {
        start(machineType);
        open(m_dir.write("fit.cat", buildCatalogue(screenshotProgram())));
        clickRow(dlg().stepList(), 0);
        // Pending layout work has to run before the window is measured.
        QApplication::processEvents();
        EXPECT_LE(dlg().width(), kScreenWidth) << machineType;
        // With 40 pixels set aside for the title bar, the window may be at most 728 high.
        EXPECT_LE(dlg().height() + kTitleBarAllowance, kScreenHeight) << machineType;
    }
}

TEST_F(FileCommands, Screenshots) {
    const char* folder = std::getenv("KNIT_SCREENSHOTS");
    // Unset and empty are treated alike, and the test then passes without writing anything.
    if (folder == nullptr || *folder == '\0') return;
    const std::filesystem::path out(folder);
    std::filesystem::create_directories(out);
    for (int machineType : {5, 6}) {
        start(machineType);
        open(m_dir.write("shot.cat", buildCatalogue(screenshotProgram())));
        clickRow(dlg().stepList(), 0);
        clickRow(dlg().actionList(), 1);
        const std::string name = "chain_main_dialog_type" + std::to_string(machineType) + ".png";
        EXPECT_TRUE(dlg().grab().save(QString::fromStdString((out / name).string())));
    }
    // Shown with show() rather than exec(), the box does not block and needs no handler to close
    // it.
    CAboutDlg about(&dlg());
    about.show();
    EXPECT_TRUE(about.grab().save(QString::fromStdString((out / "chain_about.png").string())));
}

}  // namespace
}  // namespace chain::testing
