#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chain/controls/color_list_ctrl.h"
#include "chain/ui/chain_dlg.h"
#include "common/byte_writer.h"
#include "tests/chain/model/test_support.h"
#include "tests/gui/gui_test_support.h"

namespace chain::testing {

using knitgrid::testing::ensureApplication;
using knitgrid::testing::onNextModal;

// The chain editor's window with its sub-dialogs answered from queues; each
// call is recorded. An empty queue answers Cancel.
class ScriptedChainDlg : public CChainDlg {
  public:
    using CChainDlg::CChainDlg;

    struct YarnCall {
        QString label;
        QString item;
        YarnSetting setting;
    };

    std::deque<std::optional<int>> positions;
    std::deque<std::optional<ValveAction>> valveActions;
    std::deque<std::optional<YarnSetting>> yarnSettings;
    std::deque<std::optional<StepCopyRequest>> stepCopies;
    std::deque<std::optional<int>> directions;
    std::vector<ValveAction> valveActionCalls;
    std::vector<YarnCall> yarnCalls;

  protected:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        std::optional<T> answer = queue.front();
        queue.pop_front();
        return answer;
    }
    std::optional<int> OnPosition() override { return next(positions); }
    std::optional<ValveAction> OnValveAction(const ValveAction& start) override {
        valveActionCalls.push_back(start);
        return next(valveActions);
    }
    std::optional<YarnSetting> OnYarnSetting(const QString& label, const QString& item,
                                             const YarnSetting& setting) override {
        yarnCalls.push_back({label, item, setting});
        return next(yarnSettings);
    }
    std::optional<StepCopyRequest> OnStepCopy() override { return next(stepCopies); }
    std::optional<int> OnDirection(int) override { return next(directions); }
};

// A valve name file whose valve k is called "Valve k".
inline std::vector<std::uint8_t> valveNameFile() {
    constexpr std::uint32_t kTable = 64;
    constexpr std::size_t kRecord = 52;
    common::ByteWriter out(kTable);
    out.u32At(26, kTable);
    for (int k = 1; k <= kValveCount; ++k) {
        const std::size_t at = kTable + kRecord * static_cast<std::size_t>(k - 1);
        const std::string name = "Valve " + std::to_string(k);
        out.reserveZeros(at + kRecord);
        out.bytesAt(at + 2,
                    std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    }
    return out.release();
}

// A started chain editor: its start directory holds a valve name file, the
// window is shown and active so that leaving a field commits it.
class ChainDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApplication();
        m_dir.write("temp.mtr", valveNameFile());
    }

    void start(int machineType = 6) {
        m_dlg = std::make_unique<ScriptedChainDlg>(machineType, m_dir.path());
        m_dlg->show();
        QApplication::setActiveWindow(m_dlg.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
    }

    ScriptedChainDlg& dlg() { return *m_dlg; }
    ChainProgram& program() { return m_dlg->editor().program(); }
    QLineEdit* field(FieldId id) { return m_dlg->fieldEdit(id); }
    template <typename T = QWidget>
    T* control(int id) {
        return m_dlg->findChild<T*>(QStringLiteral("c%1").arg(id));
    }
    void press(int buttonId) {
        auto* button = control<QPushButton>(buttonId);
        ASSERT_NE(button, nullptr) << buttonId;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Leaves the field that has the focus, as a click into the step list does.
    void leaveField() { m_dlg->stepList()->setFocus(Qt::MouseFocusReason); }

    static QPoint rowCentre(CReportList* list, int row) {
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    static void clickRow(CReportList* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
    }
    static void doubleClickRow(CReportList* list, int row) {
        clickRow(list, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
    }
    static QPoint emptySpace(CReportList* list) {
        return {list->viewport()->width() / 2, list->viewport()->height() - 3};
    }
    static void clickEmptySpace(CReportList* list) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, emptySpace(list));
    }

    // Appends one step per position code through "Add" with no row selected.
    void appendSteps(std::initializer_list<int> codes) {
        for (int code : codes) {
            clickEmptySpace(m_dlg->stepList());
            m_dlg->positions.push_back(code);
            press(1217);
        }
    }

    // Answers the next message box with OK and hands back its text.
    static void expectMessage(QString* text, QString* caption = nullptr) {
        onNextModal<QMessageBox>([text, caption](QMessageBox* box) {
            *text = box->text();
            if (caption) *caption = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
    }
    // Answers the next file chooser with `file`; `filter` receives the
    // preselected filter; `then` prepares for what follows the chooser.
    static void chooseFile(const std::filesystem::path& file, QString* filter = nullptr,
                           std::function<void()> then = {}) {
        const QString name = QString::fromStdString(file.string());
        onNextModal<QFileDialog>([name, filter, then](QFileDialog* chooser) {
            if (filter) *filter = chooser->selectedNameFilter();
            chooser->selectFile(name);
            static_cast<QDialog*>(chooser)->accept();
            if (then) then();
        });
    }

    test::TempDir m_dir;
    std::unique_ptr<ScriptedChainDlg> m_dlg;
};

}  // namespace chain::testing
