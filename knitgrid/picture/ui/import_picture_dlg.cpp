#include "knitgrid/picture/ui/import_picture_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "knitgrid/document/app_state.h"
#include "knitgrid/document/text_format.h"
#include "knitgrid/document/text_ids.h"
#include "knitgrid/document/ui/dialog_buttons.h"
#include "knitgrid/document/ui/prompt.h"
#include "knitgrid/picture/picture_preview.h"

namespace knitgrid {
namespace {

QImage imageOf(const picture::RgbaPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row =
            picture.rgba.data() + static_cast<std::size_t>(y) *
                                      static_cast<std::size_t>(picture.width) *
                                      picture::RgbaPicture::kChannels;
        std::copy_n(row, static_cast<std::size_t>(picture.width) * picture::RgbaPicture::kChannels,
                    image.scanLine(y));
    }
    return image;
}

// An 8-bit picture stores its rows bottom first.
QImage imageOf(const Bitmap8& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        int storedRow = bitmap.height - 1 - y;
        for (int x = 0; x < bitmap.width; ++x) {
            const PaletteEntry& entry = bitmap.palette[bitmap.at(storedRow, x)];
            line[x] = qRgb(entry.red, entry.green, entry.blue);
        }
    }
    return image;
}

// Large pictures are shown smoothly scaled down; small ones enlarged with
// hard edges, so that each pixel (each future cell) shows.
QPixmap shown(const QImage& image) {
    QSize size = image.size().scaled(CImportPictureDlg::kShownSide, CImportPictureDlg::kShownSide,
                                     Qt::KeepAspectRatio);
    Qt::TransformationMode mode =
        size.width() > image.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, mode));
}

QLabel* pictureLabel() {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(CImportPictureDlg::kShownSide, CImportPictureDlg::kShownSide);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

}  // namespace

CImportPictureDlg::CImportPictureDlg(const AppState& app, picture::RgbaPicture decoded,
                                     QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_picture(std::move(decoded)),
      m_previewSource(picture::downscalePicture(m_picture)),
      m_original(pictureLabel()),
      m_reducedView(pictureLabel()),
      m_reducedSize(new QLabel),
      m_colours(new QSpinBox),
      m_dither(new QCheckBox(loadText(app, text::kDitherSwitch))) {
    setWindowTitle(loadText(app, text::kImportPictureCaption));

    auto* pictures = new QGridLayout;
    pictures->addWidget(new QLabel(loadText(app, text::kOriginalPictureLabel)), 0, 0);
    pictures->addWidget(new QLabel(loadText(app, text::kReducedPictureLabel)), 0, 1);
    pictures->addWidget(m_original, 1, 0);
    pictures->addWidget(m_reducedView, 1, 1);
    pictures->addWidget(m_reducedSize, 2, 1);

    m_colours->setRange(picture::kMinReducedColours, picture::kMaxReducedColours);
    m_colours->setValue(picture::kMaxReducedColours);
    auto* settings = new QFormLayout;
    settings->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    settings->addRow(loadText(app, text::kColourCountLabel), m_colours);
    settings->addRow(QString(), m_dither);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addLayout(settings);
    layout->addWidget(okCancelButtons(this, app));

    m_original->setPixmap(shown(imageOf(m_picture)));
    connect(m_colours, &QSpinBox::valueChanged, this, [this] { updatePreview(); });
    connect(m_dither, &QCheckBox::toggled, this, [this] { updatePreview(); });
    updatePreview();
}

picture::ReduceOptions CImportPictureDlg::options() const {
    return {m_colours->value(), m_dither->isChecked()};
}

void CImportPictureDlg::setOptions(const picture::ReduceOptions& options) {
    m_colours->setValue(options.colours);
    m_dither->setChecked(options.dither);
}

void CImportPictureDlg::setColourLimit(int limit) {
    m_colours->setMaximum(std::max(picture::kMinReducedColours, limit));
}

void CImportPictureDlg::updatePreview() {
    m_preview = picture::reducePicture(m_previewSource, options());
    m_reducedView->setPixmap(shown(imageOf(m_preview)));
    m_reducedSize->setText(QString::fromStdString(formatText(
        m_app.LoadText(text::kReducedPictureSize),
        {static_cast<long long>(m_picture.width), static_cast<long long>(m_picture.height),
         static_cast<long long>(m_preview.palette.size())})));
}

void CImportPictureDlg::accept() {
    // A picture of many millions of pixels takes a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_reduced = picture::reducePicture(m_picture, options());
    } catch (const std::exception& error) {
        // Out of memory, or the quantizer refused: the dialog stays, nothing
        // is imported.
        QGuiApplication::restoreOverrideCursor();
        showPrompt(this, m_app, QString::fromLocal8Bit(error.what()));
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    QDialog::accept();
}

}  // namespace knitgrid
