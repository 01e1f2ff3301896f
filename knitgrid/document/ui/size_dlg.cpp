/*
 * Lets the user edit a width and a height and releases them only as a checked pair. OK leads to
 * CSizeDlg::accept, which parses both fields, tests each side, then tests the grid as a whole.
 * Until that succeeds the getters return the constructor's values, and Cancel leaves them so.
 */
#include "knitgrid/document/ui/size_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/knitgrid_doc.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/prompt.h"

namespace knitgrid {
namespace {

// A whole number with optional blanks around it and an optional sign.
std::optional<int> wholeNumber(const QLineEdit* edit) {
    // Empty text, "12.5" and 3000000000, which is beyond int, all fail to convert and give no
    // value, while " +12 " gives 12.
    bool ok = false;
    int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void focusField(QLineEdit* edit) {
    edit->setFocus();
    // With the old text selected, the next key typed replaces it.
    edit->selectAll();
}

}  // namespace

CSizeDlg::CSizeDlg(const AppState& app, int width, int height, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_widthEdit(new QLineEdit(QString::number(width), this)),
      m_heightEdit(new QLineEdit(QString::number(height), this)),
      m_width(width),
      m_height(height) {
    setWindowTitle(loadText(app, text::kNew));
    m_widthEdit->setObjectName(QStringLiteral("width"));
    m_heightEdit->setObjectName(QStringLiteral("height"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(loadText(app, text::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(loadText(app, text::kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSizeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSizeDlg::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(loadText(app, text::kWidthLabel), m_widthEdit);
    layout->addRow(loadText(app, text::kHeightLabel), m_heightEdit);
    layout->addRow(buttons);
    focusField(m_widthEdit);
}

void CSizeDlg::accept() {
    std::optional<int> width = wholeNumber(m_widthEdit);
    std::optional<int> height = wholeNumber(m_heightEdit);
    // The optional is tested before it is read, so a field without a number counts as out of range
    // and gets the same message.
    bool widthOk = width && *width >= 1 && *width <= kMaxSide;
    bool heightOk = height && *height >= 1 && *height <= kMaxSide;
    if (!widthOk || !heightOk) {
        showPrompt(this, m_app,
                   QString::fromStdString(formatText(m_app.LoadText(text::kSizeOutOfRange),
                                                     {1LL, static_cast<long long>(kMaxSide)})));
        // If both fields are wrong the width comes first; the height gets the focus only when the
        // width is fine.
        focusField(widthOk ? m_heightEdit : m_widthEdit);
        return;
    }
    // Two sides can each be within kMaxSide and still make a grid that is refused, so the pair
    // needs its own test.
    if (checkGridSize(*width, *height) != SizeCheck::Ok) {
        showPrompt(this, m_app,
                   QString::fromStdString(formatText(m_app.LoadText(text::kSizeTooLarge),
                                                     {static_cast<long long>(kMaxGridCells)})));
        focusField(m_heightEdit);
        return;
    }
    m_width = *width;
    m_height = *height;
    // Only the base method closes the dialog; the early returns above skip it, which keeps the
    // dialog open for another try.
    QDialog::accept();
}

}  // namespace knitgrid
