#include "chain/ui/needle_copy_dlgs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "chain/model/jac_editor.h"
#include "chain/model/track_copy.h"
#include "chain/ui/jac_param_warning.h"

namespace chain {
namespace {

constexpr int kFieldWidth = 60;
constexpr int kRepCopyStart = 1;
constexpr int kLocCopyStart = 0;

QGridLayout* fieldGrid(QDialog* dialog) {
    auto* layout = new QGridLayout(dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons, 2, 0, 1, 4);
    return layout;
}

}  // namespace

NeedleFieldsDlg::NeedleFieldsDlg(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
}

QLineEdit* NeedleFieldsDlg::addField(const QString& objectName, const QString& label, int start) {
    auto* edit = new QLineEdit(QString::number(start), this);
    edit->setObjectName(objectName);
    edit->setFixedWidth(kFieldWidth);
    m_fields.push_back({edit, label, start});
    return edit;
}

void NeedleFieldsDlg::refuse(std::size_t field, std::string_view message) {
    showChainWarning(this, message);
    m_fields[field].edit->setFocus();
    m_fields[field].edit->selectAll();
}

void NeedleFieldsDlg::accept() {
    std::vector<int> values;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const auto value = parseNeedleNumber(m_fields[i].edit->text().toStdString());
        if (!value) {
            refuse(i, needleNumberMessage(m_fields[i].label.toStdString()));
            return;
        }
        values.push_back(*value);
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i].value = values[i];
    if (acceptValues()) QDialog::accept();
}

CRepCopyDlg::CRepCopyDlg(QWidget* parent) : NeedleFieldsDlg(QStringLiteral("RepCopy"), parent) {
    QGridLayout* grid = fieldGrid(this);
    grid->addWidget(new QLabel(QStringLiteral("From"), this), 0, 0);
    grid->addWidget(addField(QStringLiteral("from1134"), QStringLiteral("From"), kRepCopyStart), 0,
                    1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), 0, 2);
    grid->addWidget(addField(QStringLiteral("to1135"), QStringLiteral("To"), kRepCopyStart), 0, 3);
}

bool CRepCopyDlg::acceptValues() {
    if (isValidNeedleRun(from(), to())) return true;
    refuse(1, refusalMessage(EditRefusal::NeedleRunRange));
    return false;
}

CLocCopyDlg::CLocCopyDlg(QWidget* parent) : NeedleFieldsDlg(QStringLiteral("LocCopy"), parent) {
    QGridLayout* grid = fieldGrid(this);
    const struct {
        const char* label;
        const char* objectName;
        const char* messageLabel;
        int row;
        int column;
    } fields[] = {{"Copy", "copyFrom1134", "Copy", 0, 0},
                  {"to", "copyTo1135", "Copy to", 0, 2},
                  {"Paste", "pasteFrom1136", "Paste", 1, 0},
                  {"to", "pasteTo1137", "Paste to", 1, 2}};
    for (const auto& f : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(f.label), this), f.row, f.column);
        grid->addWidget(addField(QString::fromLatin1(f.objectName),
                                 QString::fromLatin1(f.messageLabel), kLocCopyStart),
                        f.row, f.column + 1);
    }
}

bool CLocCopyDlg::acceptValues() {
    if (!isValidNeedleRun(copyFrom(), copyTo())) {
        refuse(1, refusalMessage(EditRefusal::NeedleRunRange));
        return false;
    }
    if (!isValidNeedleRun(pasteFrom(), pasteTo())) {
        refuse(3, refusalMessage(EditRefusal::NeedleRunRange));
        return false;
    }
    return true;
}

}  // namespace chain
