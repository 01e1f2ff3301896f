#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <numbers>

#include "common/file_io.h"
#include "knitgrid/commands/command_ids.h"
#include "knitgrid/document/hly_commands.h"
#include "knitgrid/document/hly_writer.h"
#include "knitgrid/preview/ui/sock_preview_area.h"
#include "knitgrid/preview/ui/sock_preview_dock.h"
#include "tests/gui/main_frame_fixture.h"
#include "tests/knitgrid/preview/sock_pattern.h"

namespace knitgrid {
namespace {

// The main window with the Sock Preview beside a designed sock, in both
// modes, both languages and at two angles (the front with the heart, and
// its back), into the folder named by KNIT_SCREENSHOTS; the pattern goes
// there too as sock.hly. Does nothing without it.
class SockPreviewScreenshots : public MainFrameTest {
  protected:
    void SetUp() override {
        m_folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
        if (m_folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
        QDir().mkpath(m_folder);
        MainFrameTest::SetUp();
    }
    void save(QWidget& widget, const QString& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + ".png")));
    }

    QString m_folder;
};

TEST_F(SockPreviewScreenshots, BothModesBothLanguagesTwoAngles) {
    for (std::uint32_t locale : {kChineseLocale, kEnglishLocale}) {
        const QString language = locale == kChineseLocale ? "zh" : "en";
        start(locale);
        action(locale == kChineseLocale ? commands::kSelectChinese : commands::kSelectEnglish)
            ->trigger();
        testing::makeSockPattern(doc());
        doc().UpdateAllViews();
        m_frame->resize(1500, 950);
        action(commands::kSockPreview)->trigger();
        auto* dock = m_frame->findChild<CSockPreviewDock*>("sockPreview");
        m_frame->resizeDocks({dock}, {620}, Qt::Horizontal);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        CSockPreviewArea* area = dock->area();
        dock->setUnrolled(false);
        // Needle 60, the heart's middle, faces the viewer at half a turn.
        for (int degrees : {180, 0}) {
            area->setTurn(degrees * std::numbers::pi / 180);
            area->setScrollY(300);
            save(*m_frame, QStringLiteral("preview_tube_%1_%2").arg(language).arg(degrees));
        }
        // Small stitches: most of the sock at once, turned a little.
        auto* stitchWidth = dock->findChild<QComboBox*>("previewStitchWidth");
        stitchWidth->setCurrentText("4");
        area->setTurn(150 * std::numbers::pi / 180);
        area->setScrollY(0);
        save(*m_frame, QStringLiteral("preview_tube_%1_150_small").arg(language));
        stitchWidth->setCurrentText("10");
        dock->setUnrolled(true);
        area->setScrollY(200);
        save(*m_frame, QStringLiteral("preview_unrolled_%1").arg(language));
        // As a window of its own.
        dock->setUnrolled(false);
        dock->setFloating(true);
        dock->resize(420, 760);
        area->setTurn(200 * std::numbers::pi / 180);
        save(*dock, QStringLiteral("preview_floating_%1").arg(language));
        dock->setFloating(false);
        m_frame->frameState().m_saved = true;
    }
    // The pattern itself, for the command line's pictures.
    AppState app;
    CKnitgridDoc sock(app);
    testing::makeSockPattern(sock);
    prepareHlyWorkData(sock);
    const std::filesystem::path hly = QDir(m_folder).filePath("sock.hly").toStdString();
    common::writeFileAtomically(hly, buildHlyImage(sock, hlyPathBytes(hly)));
}

}  // namespace
}  // namespace knitgrid
