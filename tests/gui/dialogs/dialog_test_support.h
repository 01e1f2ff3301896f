#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "tests/gui/gui_test_support.h"

namespace knitgrid::testing {

// A document with a blank grid, ready for a dialog.
struct DocFixture {
    explicit DocFixture(int width = 4, int height = 3, int language = kLanguageChinese) {
        ensureApplication();
        app.setLanguageIndex(language);
        doc = std::make_unique<CKnitgridDoc>(app);
        doc->replaceGrid(width, height);
    }
    AppState app;
    std::unique_ptr<CKnitgridDoc> doc;
};

inline void clickButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// Expects the next modal to be a message box with `text`, and closes it.
inline void expectMessage(const QString& text, bool* seen) {
    onNextModal<QMessageBox>([text, seen](QMessageBox* box) {
        EXPECT_EQ(box->text(), text);
        *seen = true;
        box->accept();
    });
}

}  // namespace knitgrid::testing
