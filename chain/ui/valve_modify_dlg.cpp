/*
 * Edits the I/O choice and angle text of one valve row, with the name shown for reference. The I/O
 * text is updated while the dialog is open, through takeChoice(), whereas the name and angle are
 * fetched from their fields in accept(). Nothing is parsed or range-checked here.
 */
#include "chain/ui/valve_modify_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <functional>
#include <utility>

#include "chain/model/param_settings.h"
#include "chain/ui/jac_param_warning.h"

namespace chain {
namespace {

// A drop-down that reports every closing of its list, chosen or not.
class CloseUpComboBox : public QComboBox {
  public:
    // The callback is handed over at construction and runs later, when the list closes.
    CloseUpComboBox(std::function<void()> closedUp, QWidget* parent)
        : QComboBox(parent), m_closedUp(std::move(closedUp)) {}

    // The base class closes the list first, then the callback runs. Picking the entry already
    // shown changes no index and so emits no currentIndexChanged; this call still reports it.
    void hidePopup() override {
        QComboBox::hidePopup();
        m_closedUp();
    }

  private:
    // Must hold a callable: hidePopup() calls it untested, and an empty std::function throws.
    std::function<void()> m_closedUp;
};

}  // namespace

CValveModifyDlg::CValveModifyDlg(const QString& valveName, const QString& ioText,
                                 const QString& angleText, QWidget* parent)
    : QDialog(parent),
      m_nameEdit(new QLineEdit(valveName, this)),
      m_ioChoice(new CloseUpComboBox([this] { takeChoice(); }, this)),
      m_angleEdit(new QLineEdit(angleText, this)),
      m_valveName(valveName),
      m_ioText(ioText),
      m_angleText(angleText) {
    setWindowTitle(QStringLiteral("Modify"));
    m_nameEdit->setObjectName(QStringLiteral("name1134"));
    m_nameEdit->setReadOnly(true);
    m_ioChoice->setObjectName(QStringLiteral("io1261"));
    m_angleEdit->setObjectName(QStringLiteral("angle1135"));
    for (int choice = 0; choice < kIoChoiceCount; ++choice)
        m_ioChoice->addItem(qtText(ioTextOf(choice)));
    // Filling the list and setting the start index both come before the connect below, so neither
    // triggers takeChoice() and m_ioText still holds the caller's text at this point.
    m_ioChoice->setCurrentIndex(ioChoiceOf(ioText.toStdString()));
    // A choice made with the keyboard, the list closed, counts as well.
    connect(m_ioChoice, &QComboBox::currentIndexChanged, this, [this] { takeChoice(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CValveModifyDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CValveModifyDlg::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Air Name:"), m_nameEdit);
    layout->addRow(QStringLiteral("I/O:"), m_ioChoice);
    layout->addRow(QStringLiteral("Angle:"), m_angleEdit);
    layout->addRow(buttons);
    m_nameEdit->setMinimumWidth(220);
}

// Can run twice for one choice, from the closing list and from the index change. That does no
// harm, since it just derives the text again from the current index.
void CValveModifyDlg::takeChoice() {
    m_ioText = qtText(ioTextOf(m_ioChoice->currentIndex()));
}

void CValveModifyDlg::accept() {
    // The name is shown read-only and goes back as it came, however long.
    m_valveName = m_nameEdit->text();
    // Taken as typed, so an empty or non-numeric angle also reaches the caller.
    m_angleText = m_angleEdit->text();
    QDialog::accept();
}

}  // namespace chain
