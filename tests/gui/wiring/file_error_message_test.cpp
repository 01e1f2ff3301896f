// A file that cannot be read is reported in the session's language.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>

#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"
#include "wiring_fixture.h"

namespace knitgrid {
namespace {

TEST_F(WiringTest, AnUnreadablePatternFileIsReportedInTheSessionsLanguage) {
    start(kChineseLocale);
    const QString missing = m_dir.filePath("gone/袜子.hly");

    EXPECT_FALSE(m_frame->openFile(missing));
    m_frame->runCommand(commands::kSelectEnglish);
    EXPECT_FALSE(m_frame->openFile(missing));

    QApplication::processEvents();
    ASSERT_EQ(script().messages().size(), 2);
    EXPECT_EQ(script().messages()[0],
              QString::fromUtf8("无法打开文件“%1”。\n文件或路径不存在。").arg(missing));
    EXPECT_EQ(script().messages()[1],
              QString::fromUtf8("Cannot open the file \"%1\".\nThe file or its folder does not "
                                "exist.")
                  .arg(missing));

    // The Chinese box as the user sees it, when pictures are asked for.
    const QString folder = qEnvironmentVariable("KNIT_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    m_frame->runCommand(commands::kSelectChinese);
    QMessageBox box(QMessageBox::Warning, loadText(m_app->state(), text::kPrompt),
                    script().messages()[0], QMessageBox::Ok, m_frame.get());
    box.show();
    QApplication::processEvents();
    EXPECT_TRUE(box.grab().save(folder + QStringLiteral("/wired_file_error_zh.png")));
}

}  // namespace
}  // namespace knitgrid
