#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QPainter>

#include "knitgrid/document/hly_commands.h"
#include "knitgrid/shell/about_dlg.h"
#include "knitgrid/shell/splash_window.h"
#include "knitgrid/shell/toolbar_icons.h"
#include "knitgrid/view/edit/view_engine.h"
#include "main_frame_fixture.h"

namespace knitgrid {
namespace {

// A small sock-like sample: bands of feeder colours, a diamond, rubber marks
// and some control flags.
void drawSample(CKnitgridDoc& doc) {
    ASSERT_EQ(doc.NewFile(48, 40), SizeCheck::Ok);
    for (int row = 0; row < doc.m_height; ++row) {
        for (int column = 0; column < doc.m_width; ++column) {
            int diamond = std::abs(column - 24) + std::abs(row - 20);
            std::uint8_t colour = row < 4 ? 4 : diamond < 8 ? 5 : diamond < 11 ? 6 : 3;
            if (row >= 34 && (column + row) % 4 == 0) colour = 7;
            doc.m_pattern[doc.cellIndex(row, column)] = colour;
            if (row < 4 && column % 2 == 0) doc.m_rubber[doc.cellIndex(row, column)] = 0;
        }
        if (row % 5 == 0) doc.m_pattern[doc.cellIndex(row, doc.m_width + 2)] = 0;
    }
}

// Writes pictures of the main window (both languages, cell sizes 1 and 10),
// the start-up picture and the about box when KNIT_SCREENSHOTS names a folder;
// the sample pattern goes there too, as sample.hly.
TEST_F(MainFrameTest, Screenshots) {
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KNIT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    start(kChineseLocale);
    for (auto [select, language] :
         {std::pair{commands::kSelectChinese, "zh"}, std::pair{commands::kSelectEnglish, "en"}}) {
        start(kChineseLocale);
        action(select)->trigger();
        drawSample(doc());
        m_frame->resize(1100, 760);
        for (int cellSize : {1, 10}) {
            m_frame->engine().geometry().setCellSize(cellSize);
            m_frame->engine().requestRepaint();
            QApplication::processEvents();
            QString name =
                QStringLiteral("%1/main_frame_%2_cell%3.png").arg(folder, language).arg(cellSize);
            EXPECT_TRUE(m_frame->grab().save(name));
        }
        // The File menu as it opens.
        auto* fileMenu = m_frame->findChild<QMenu*>("menu2000");
        fileMenu->popup(m_frame->mapToGlobal(QPoint(0, 20)));
        QApplication::processEvents();
        EXPECT_TRUE(
            fileMenu->grab().save(QStringLiteral("%1/file_menu_%2.png").arg(folder, language)));
        fileMenu->hide();
        CAboutDlg about(m_app->state(), m_frame.get());
        about.show();
        QApplication::processEvents();
        EXPECT_TRUE(about.grab().save(QStringLiteral("%1/about_%2.png").arg(folder, language)));
    }
    // The sample as a file, to start the program with.
    std::filesystem::path sample = std::filesystem::path(folder.toStdString()) / "sample.hly";
    EXPECT_EQ(
        SaveHly(doc(), m_frame->frameState(), [&](const std::string&) { return sample; }).status,
        SaveStatus::Saved);
    loadPictures();
    QImage splash(CSplashWnd::kWidth, CSplashWnd::kHeight, QImage::Format_RGB32);
    QPainter painter(&splash);
    EXPECT_TRUE(CSplashWnd::renderPicture(painter));
    painter.end();
    EXPECT_TRUE(splash.save(folder + QStringLiteral("/splash.png")));
}

}  // namespace
}  // namespace knitgrid
