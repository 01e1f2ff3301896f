#pragma once

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "knitgrid/document/bitmap8.h"
#include "main_frame_fixture.h"
#include "modal_script.h"
#include "tests/knitgrid/document/bmp_builder.h"

namespace knitgrid {

// A started pattern editor whose modal windows a script answers.
class WiringTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        script();  // answers from the first command on
    }

    // Writes an 8-bit bitmap of the given rows (palette indices, top row
    // first) whose palette entry i is the grey 10 × i; returns its path.
    QString writeBitmap(const QString& name, std::vector<std::vector<std::uint8_t>> rowsTopFirst) {
        testing::BmpBuilder builder;
        builder.width = static_cast<int>(rowsTopFirst.front().size());
        builder.rowsTopFirst = std::move(rowsTopFirst);
        for (int i = 0; i < 256; ++i) {
            auto grey = static_cast<std::uint8_t>(10 * i);
            builder.palette.push_back({grey, grey, grey, 0});
        }
        std::vector<std::uint8_t> bytes = builder.build();
        QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    // Runs a command as its menu item or button does, with the script answering.
    void run(int id) { action(id)->trigger(); }

    std::uint8_t cell(const std::vector<std::uint8_t>& layer, int row, int column) {
        return layer[doc().cellIndex(row, column)];
    }
    void set(std::vector<std::uint8_t>& layer, int row, int column, std::uint8_t value) {
        layer[doc().cellIndex(row, column)] = value;
    }

    static QString english(const char* text) { return QString::fromUtf8(text); }

    // Steps of the script.
    static testing::ModalScript::Step chooseFileStep(const QString& file) {
        return [file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    static void okOf(QDialog* dialog) {
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    // Made after the application, on first use.
    testing::ModalScript& script() {
        if (!m_script) m_script = std::make_unique<testing::ModalScript>();
        return *m_script;
    }

    std::unique_ptr<testing::ModalScript> m_script;
};

}  // namespace knitgrid
