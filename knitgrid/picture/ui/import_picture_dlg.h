#pragma once

#include <QDialog>

#include "knitgrid/document/bitmap8.h"
#include "knitgrid/picture/colour_reduce.h"
#include "knitgrid/picture/picture_decode.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace knitgrid {

class AppState;

// Import picture: the decoded picture beside its reduction to the chosen
// number of colours (2 .. 16), with or without dithering. Every change is
// shown at once, reduced from a copy of at most kPreviewPixels pixels; OK
// reduces the whole picture with the chosen settings (reducedPicture()).
class CImportPictureDlg : public QDialog {
    Q_OBJECT
  public:
    CImportPictureDlg(const AppState& app, picture::RgbaPicture decoded, QWidget* parent = nullptr);

    picture::ReduceOptions options() const;
    void setOptions(const picture::ReduceOptions& options);
    // The most colours the machine can hold: the count offered stays below it.
    void setColourLimit(int limit);
    // The preview as it stands (the reduced copy).
    const Bitmap8& preview() const { return m_preview; }
    // The whole picture reduced with the chosen settings, valid after OK.
    const Bitmap8& reducedPicture() const { return m_reduced; }

    void accept() override;

    // The longer side of each shown picture, in pixels.
    static constexpr int kShownSide = 280;

  private:
    void updatePreview();

    const AppState& m_app;
    picture::RgbaPicture m_picture;
    picture::RgbaPicture m_previewSource;
    Bitmap8 m_preview;
    Bitmap8 m_reduced;
    QLabel* m_original;
    QLabel* m_reducedView;
    QLabel* m_reducedSize;
    QSpinBox* m_colours;
    QCheckBox* m_dither;
};

}  // namespace knitgrid
