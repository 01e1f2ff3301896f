#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "knitgrid/picture/import_picture_model.h"
#include "knitgrid/picture/preview_runner.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QEvent;
class QGridLayout;
class QLabel;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QTimer;

namespace knitgrid {

class AppState;
class CStitchPreview;

// Import Picture: from a decoded picture to a pattern in one dialog. The
// target grid (needle presets, the picture's size, or needles and courses
// typed in), the stitch shape, new pattern or placing into the open one, the
// colour count and dithering, a swatch for each reduced colour (click two to
// merge them) with its feeder, and a preview at stitch scale. All rules live
// in picture::ImportPictureModel; OK reduces the whole grid in the
// background (result()).
class CImportPictureDlg : public QDialog {
    Q_OBJECT
  public:
    CImportPictureDlg(const AppState& app, picture::RgbaPicture decoded, int machineType,
                      std::optional<picture::PlaceTarget> place, QWidget* parent = nullptr);

    picture::ImportPictureModel& model() { return m_model; }
    // Valid after OK.
    const picture::ImportPictureModel::Result& result() const { return m_result; }
    bool placesIntoPattern() const { return m_model.placesIntoPattern(); }

    // For tests: the widgets a user works.
    QComboBox* sizePresets() const { return m_presets; }
    QSpinBox* needles() const { return m_needles; }
    QSpinBox* courses() const { return m_courses; }
    QSpinBox* colours() const { return m_colours; }
    QToolButton* swatch(int i) const;
    QComboBox* feederChooser(int i) const;
    CStitchPreview* preview() const { return m_preview; }
    QRadioButton* placeChoice() const { return m_place; }
    QScrollArea* previewArea() const { return m_previewArea; }
    QSpinBox* zoom() const { return m_zoom; }
    // Applies pending changes to the preview at once, on the window's thread
    // (they are otherwise gathered for a moment and computed in the
    // background).
    void updatePreviewNow();
    // Whether the preview and swatches show the present settings.
    bool previewIsCurrent() const { return m_model.previewIsCurrent(); }

    void accept() override;

    // The stitch shape is a setting shared with the sock preview: the last
    // one chosen comes back.
    static picture::StitchRatio savedStitchRatio();
    static void saveStitchRatio(picture::StitchRatio ratio);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* sizeGroup();
    QWidget* placementGroup();
    QWidget* colourGroup();
    QWidget* previewGroup();
    void schedulePreview();
    void startPreview();
    void collectPreview();
    void showPreview();
    // Zooms the preview to `zoom`, keeping the cell under `anchor` (a point
    // of the scroll area's viewport) where it is.
    void zoomAt(int zoom, QPoint anchor);
    void zoomBy(int steps, QPoint anchor);
    QPoint viewportMiddle() const;
    void showSize();
    void rebuildSwatches();
    void onSwatchClicked(int i);
    void fillFeederChooser(QComboBox* chooser) const;

    const AppState& m_app;
    picture::ImportPictureModel m_model;
    picture::ImportPictureModel::Result m_result;
    QTimer* m_previewTimer;
    QTimer* m_previewPoll;
    picture::PreviewRunner m_runner;
    std::optional<QPoint> m_zoomAnchor;
    QComboBox* m_presets = nullptr;
    QSpinBox* m_needles = nullptr;
    QSpinBox* m_courses = nullptr;
    QCheckBox* m_keep = nullptr;
    QDoubleSpinBox* m_ratio = nullptr;
    QRadioButton* m_new = nullptr;
    QRadioButton* m_place = nullptr;
    QLabel* m_cutNote = nullptr;
    QSpinBox* m_colours = nullptr;
    QCheckBox* m_dither = nullptr;
    QGridLayout* m_swatchLayout = nullptr;
    QWidget* m_swatchBox = nullptr;
    std::vector<QToolButton*> m_swatches;
    std::vector<QComboBox*> m_feeders;
    int m_firstClicked = -1;
    QLabel* m_sizeText = nullptr;
    QSpinBox* m_zoom = nullptr;
    QCheckBox* m_knitted = nullptr;
    CStitchPreview* m_preview = nullptr;
    QScrollArea* m_previewArea = nullptr;
};

}  // namespace knitgrid
