/*
 * Asks for the size and name of a new mode and lets OK through only when all three fields pass
 * their checks. accept() reads the edit fields, and copies them into m_width, m_height and m_name
 * in one go at the end. The getters are therefore meaningful only after exec() has returned
 * Accepted; until then they give kInitialSide and an empty name.
 */
#include "knitgrid/view/ui/new_mode_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/view/molds/mode_library.h"
#include "knitgrid/view/molds/mode_text_ids.h"

namespace knitgrid::view {
namespace {

// Reads a side with surrounding blanks ignored; both limits are allowed. Empty text, "8.5", "8x"
// or a number too big for int makes toInt() clear ok, which gives no value just as a side out of
// range does.
std::optional<int> sideOf(const QLineEdit* edit) {
    bool ok = false;
    int value = edit->text().trimmed().toInt(&ok);
    if (!ok || value < kMinModeSide || value > kMaxModeSide) return std::nullopt;
    return value;
}

void focusField(QLineEdit* edit) {
    edit->setFocus();
    // With the whole text selected, typing replaces the refused value.
    edit->selectAll();
}

}  // namespace

CNewModeDlg::CNewModeDlg(const AppState& app, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_widthEdit(new QLineEdit(QString::number(kInitialSide), this)),
      m_heightEdit(new QLineEdit(QString::number(kInitialSide), this)),
      m_nameEdit(new QLineEdit(loadText(app, text::kUnnamed), this)) {
    setWindowTitle(loadText(app, text::kNew));
    m_widthEdit->setObjectName(QStringLiteral("width"));
    m_heightEdit->setObjectName(QStringLiteral("height"));
    m_nameEdit->setObjectName(QStringLiteral("name"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(loadText(app, text::kWidthLabel), this), 0, 0);
    grid->addWidget(m_widthEdit, 0, 1);
    grid->addWidget(new QLabel(loadText(app, text::kHeightLabel), this), 1, 0);
    grid->addWidget(m_heightEdit, 1, 1);
    grid->addWidget(new QLabel(loadText(app, text::kFileNameLabel), this), 2, 0);
    grid->addWidget(m_nameEdit, 2, 1);
    grid->addWidget(new QLabel(loadText(app, text::kBmpExtension), this), 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(okCancelButtons(this, app));
    focusField(m_widthEdit);
}

// Each failed check returns without calling QDialog::accept(), which keeps the dialog open for
// another try.
void CNewModeDlg::accept() {
    std::optional<int> width = sideOf(m_widthEdit);
    std::optional<int> height = sideOf(m_heightEdit);
    if (!width || !height) {
        showPrompt(this, m_app,
                   QString::fromStdString(formatText(m_app.LoadText(text::kSizeOutOfRange),
                                                     {static_cast<long long>(kMinModeSide),
                                                      static_cast<long long>(kMaxModeSide)})));
        // When both sides are bad, the width gets the focus first.
        focusField(width ? m_heightEdit : m_widthEdit);
        return;
    }
    // UTF-8 and, unlike the sides, not trimmed: the name is checked and kept exactly as typed.
    std::string name = m_nameEdit->text().toStdString();
    if (!isValidModeName(name)) {
        showPrompt(this, m_app, loadText(m_app, text::kModeNameInvalid));
        focusField(m_nameEdit);
        return;
    }
    m_width = *width;
    m_height = *height;
    m_name = std::move(name);
    QDialog::accept();
}

}  // namespace knitgrid::view
