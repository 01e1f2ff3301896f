// Autosave while there are unsaved changes, and the offer at start-up of the
// work a run that did not end cleanly left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include "common/file_io.h"
#include "knitgrid/document/history_text_ids.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/document/recovery_io.h"
#include "knitgrid/shell/autosave_writer.h"
#include "knitgrid/view/edit/view_engine.h"
#include "main_frame_fixture.h"

namespace knitgrid {
namespace {

namespace fs = std::filesystem;

// Points the recovery folder and the autosave interval at test values through environment
// variables. They have to be set before start() builds the frame, so the tests call start()
// themselves.
class AutosaveTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The recovery folder lies in this test's folder; a write a second.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("KNIT_AUTOSAVE_SECONDS", "1");
    }
    // The environment belongs to the whole process, so the short interval is taken back once the
    // base class has cleaned up; otherwise later tests would inherit it.
    void TearDown() override {
        MainFrameTest::TearDown();
        qunsetenv("KNIT_AUTOSAVE_SECONDS");
    }

    fs::path folder() const { return AutosaveWriter::recoveryFolder(); }
    // Names are sorted because a directory is read in no fixed order. With the error code, a
    // folder that does not exist yet gives an empty list instead of an exception. Subfolders are
    // listed too, which the test of unreadable work relies on.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder(), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Work of a run that died: a 20 × 6 pattern "sock" on the rubber layer.
    void leaveDeadRunWork(const std::string& stem) {
        // A state and document of their own, so nothing here touches the frame under test.
        AppState app;
        CKnitgridDoc work(app);
        ASSERT_EQ(work.NewFile(20, 6), SizeCheck::Ok);
        for (int column = 0; column < 20; ++column) {
            // Draws a repeating diagonal: column 5 goes to row 5, column 6 starts again at row 0
            // and column 7 is in row 1.
            work.m_pattern[work.cellIndex(column % 6, column)] = 5;
        }
        work.m_rubber[work.cellIndex(2, 7)] = kRubberIndex;
        work.m_activeLayer = kRubberLayer;
        work.m_hlyPath = (dir() / "sock.hly").string();
        // Held while the set is written and released when this function returns. From then on no
        // run holds the set, so the frame can claim it as abandoned.
        recovery::SetLock lock = recovery::SetLock::create(folder(), stem);
        // The fixed time lies well inside a month, so the month shown in the recovery question is
        // the same in every time zone.
        writeRecoveryFiles(folder(), stem, *takeRecoverySnapshot(work), 1797480000);
        // Moved out only after the snapshot has been written, as work has no further use for its
        // pattern.
        m_expected = std::move(work.m_pattern);
    }
    // Keeps the event loop turning while it polls, so the autosave timer and the end of a write
    // can be handled. Returns false after 8 seconds.
    static bool waitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 8000);
    }

    // The pattern that recovery should bring back, filled by leaveDeadRunWork().
    std::vector<std::uint8_t> m_expected;
};

TEST_F(AutosaveTest, UnsavedWorkIsWrittenOnlyWhenChangedAndASaveRemovesIt) {
    start(kEnglishLocale);
    AutosaveWriter& autosave = *m_frame->autosave();
    ASSERT_EQ(autosave.intervalSeconds(), 1);
    ASSERT_EQ(doc().NewFile(12, 8), SizeCheck::Ok);
    QSignalSpy writes(&autosave, &AutosaveWriter::writeFinished);
    // Longer than the one-second interval, so an autosave was due at least once and found nothing
    // to write.
    QTest::qWait(1500);
    EXPECT_EQ(writes.count(), 0) << "nothing unsaved, nothing written";

    penClick(3, 2);
    const fs::path hly = recovery::hlyFile(folder(), autosave.stem());
    const fs::path side = recovery::sideFile(folder(), autosave.stem());
    ASSERT_TRUE(waitFor([&] { return fs::exists(side); }));
    // The side file's existence does not prove that the writer has finished, so the contents are
    // compared only once it is idle.
    ASSERT_TRUE(waitFor([&] { return !autosave.writing(); }));
    EXPECT_TRUE(autosave.lastError().isEmpty()) << autosave.lastError().toStdString();
    // Brings the document's work data up to date before buildHlyImage() encodes it, so the
    // expected bytes match what a save would produce now.
    prepareHlyWorkData(doc());
    EXPECT_EQ(common::readFile(hly), buildHlyImage(doc(), ""));
    const int written = static_cast<int>(writes.count());
    // Spans two intervals, so an autosave that ignored whether anything had changed would raise
    // the count.
    QTest::qWait(2200);
    EXPECT_EQ(writes.count(), written) << "nothing changed since the last autosave";

    penClick(4, 2);
    // Waits for the finished signal and not for the file, which already exists from the first
    // write.
    ASSERT_TRUE(waitFor([&] { return writes.count() > written; }));
    prepareHlyWorkData(doc());
    EXPECT_EQ(common::readFile(hly), buildHlyImage(doc(), ""));

    chooseFile(QString::fromStdString((dir() / "y.hly").string()));
    action(commands::kSaveHly)->trigger();
    ASSERT_TRUE(m_frame->frameState().m_saved);
    // The removal is waited for, as it need not be complete when the save command returns.
    EXPECT_TRUE(waitFor([&] { return filesInFolder().empty(); }))
        << "a completed save removes the recovery files";
}

// The question in the session's language, Recover the default button; the
// recovered work is unsaved, keeps its path and its layer, and this run's
// own autosave takes it over from the dead run's files.
TEST_F(AutosaveTest, RecoveredWorkIsUnsavedAndKeepsItsPath) {
    const QString shots = qEnvironmentVariable("KNIT_SCREENSHOTS");
    // Both languages run through the same steps. Each round ends with an empty recovery folder, so
    // the next one meets only the set it leaves itself.
    for (auto [select, recoverText, language] :
         {std::tuple{commands::kSelectChinese, "恢复", "zh"},
          std::tuple{commands::kSelectEnglish, "Recover", "en"}}) {
        SCOPED_TRACE(language);
        const std::string dead = recovery::runStem(1, 1);
        leaveDeadRunWork(dead);
        start();
        // The language is switched before the recovery is offered, because the question must
        // appear in the session's language.
        action(select)->trigger();
        QString question;
        testing::onNextModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            EXPECT_EQ(box->objectName(), QStringLiteral("recoveryQuestion"));
            EXPECT_EQ(box->defaultButton()->text(), QString::fromUtf8(recoverText));
            // Pictures of the question are saved only when KNIT_SCREENSHOTS names a folder.
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                box->grab().save(
                    QStringLiteral("%1/recovery_question_%2.png").arg(shots, language));
            }
            box->defaultButton()->click();
        });
        m_frame->offerRecovery();
        EXPECT_TRUE(question.contains(QStringLiteral("sock"))) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("2026-12-"))) << question.toStdString();
        EXPECT_EQ(doc().m_pattern, m_expected);
        EXPECT_EQ(doc().m_rubber[doc().cellIndex(2, 7)], kRubberIndex);
        EXPECT_EQ(doc().m_activeLayer, kRubberLayer);
        EXPECT_EQ(doc().m_hlyPath, (dir() / "sock.hly").string());
        EXPECT_FALSE(m_frame->frameState().m_saved);
        EXPECT_TRUE(m_frame->isWindowModified());
        EXPECT_TRUE(m_frame->windowTitle().startsWith(QStringLiteral("sock")));
        const std::string own = m_frame->autosave()->stem();
        // Both conditions must hold together: the dead run's file is gone and this run's own set
        // exists, so the work has moved and is not merely deleted.
        EXPECT_TRUE(waitFor([&] {
            return !fs::exists(recovery::hlyFile(folder(), dead)) &&
                   fs::exists(recovery::sideFile(folder(), own));
        })) << "this run's set replaces the dead run's";
        // The recovered work is marked as saved by hand, so destroying the frame counts as a clean
        // end with nothing left to keep.
        m_frame->frameState().m_saved = true;
        m_frame.reset();
        EXPECT_TRUE(filesInFolder().empty()) << "a clean end removes the set";
    }
}

// A file named on the command line waits for the recovery question's answer
// and then asks before it replaces the recovered work.
TEST_F(AutosaveTest, AFileNamedAtStartOpensOnlyAfterTheAnswer) {
    leaveDeadRunWork(recovery::runStem(1, 1));
    const fs::path named = dir() / "named.hly";
    {
        AppState app;
        CKnitgridDoc other(app);
        ASSERT_EQ(other.NewFile(8, 4), SizeCheck::Ok);
        prepareHlyWorkData(other);
        // A complete, readable pattern of another size, so the recovered work can survive only
        // because of the Cancel below.
        common::writeFileAtomically(named, buildHlyImage(other, ""));
    }
    start(kEnglishLocale);
    // Starts as true, so the test fails if the recovery question never appears.
    bool openedInsideTheQuestion = true;
    QString replaceQuestion;
    testing::onNextModal<QMessageBox>([&](QMessageBox* recovery) {
        openedInsideTheQuestion = doc().hasPicture();
        // Queued before the recovery box is answered, because the question about replacing the
        // work follows from that answer.
        testing::onNextModal<QMessageBox>([&](QMessageBox* save) {
            replaceQuestion = save->text();
            save->button(QMessageBox::Cancel)->click();
        });
        recovery->defaultButton()->click();
    });
    m_frame->offerRecoveryWhenShown(QString::fromStdString(named.string()));
    // offerRecoveryWhenShown() returns before the questions have been answered, so the test waits
    // here for the second one. The locals captured by reference are still alive meanwhile.
    ASSERT_TRUE(waitFor([&] { return !replaceQuestion.isEmpty(); }));
    EXPECT_FALSE(openedInsideTheQuestion);
    EXPECT_EQ(doc().m_pattern, m_expected) << "Cancel keeps the recovered work";
}

// A set that cannot be read is reported and kept aside (it may hold work a
// newer program or a disk that failed for a moment left); Discard removes
// the next one and leaves the empty document.
TEST_F(AutosaveTest, UnreadableWorkIsKeptAsideAndDiscardRemovesWork) {
    const std::string older = recovery::runStem(1, 1);
    const std::string newer = recovery::runStem(2, 2);
    leaveDeadRunWork(older);
    leaveDeadRunWork(newer);
    // Only the side file is spoilt; the pattern file beside it stays intact. The older set remains
    // readable, so one message and one question are expected.
    common::writeFileAtomically(recovery::sideFile(folder(), newer),
                                std::vector<std::uint8_t>{'x', '\n'});
    start(kEnglishLocale);
    QString message;
    testing::onNextModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        // The report comes first and the question about the readable set follows its OK, hence the
        // nested handler.
        testing::onNextModal<QMessageBox>([](QMessageBox* question) {
            for (QAbstractButton* button : question->buttons()) {
                // The button is found by its English text, which is why the test starts with the
                // English locale.
                if (button->text() == QStringLiteral("Discard")) button->click();
            }
        });
        box->button(QMessageBox::Ok)->click();
    });
    m_frame->offerRecovery();
    const fs::path aside = folder() / "unreadable";
    EXPECT_TRUE(message.startsWith(QStringLiteral("A recovery file could not be read and was "
                                                  "moved to ") +
                                   QString::fromStdString(aside.string())))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(newer))) << message.toStdString();
    // The discarded set is gone and the spoilt one sits in the subfolder, so that folder's name is
    // the one entry left.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"unreadable"});
    // The pattern file is moved along with its side file, although it was not the unreadable one.
    EXPECT_TRUE(fs::exists(aside / fs::path(recovery::hlyFile(folder(), newer)).filename()));
    EXPECT_FALSE(doc().hasPicture());
    EXPECT_TRUE(m_frame->frameState().m_saved);

    // Kept aside, it is not offered again.
    EXPECT_TRUE(m_frame->autosave()->claimAbandonedSets().empty());
}

}  // namespace
}  // namespace knitgrid
