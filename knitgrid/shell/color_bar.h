#pragma once

#include <functional>

#include "knitgrid/document/colors.h"

#include <QToolBar>
#include <array>

#include "knitgrid/view/tools/tools.h"

class QLabel;

namespace knitgrid {

class AppState;
class ColorSwatch;

// The colour bar: the current feeder (swatch 981 with its name, label 1157)
// and one swatch per colour index (swatch 982 + k for index k) under the
// labels of their feeder groups. A click chooses the feeder the view draws
// with; a double click on 1F or a C feeder changes its display colour. The bar
// owns the mode and current feeder that the view reads at every press.
class CColorBar : public QToolBar {
    Q_OBJECT
  public:
    static constexpr int kCurrentSwatch = 981;
    static constexpr int kFirstSwatch = 982;        // colour index 0, rubber
    static constexpr int kFirstFeederSwatch = 985;  // colour index 3, 1F: colour can be changed
    static constexpr int kLastSwatch = 1003;        // colour index 21, 6C3
    static constexpr int kCurrentLabel = 1157;
    static constexpr int kRubberLabel = 1295;
    static constexpr int kComboLabel = 1296;
    static constexpr int kTuckLabel = 1297;
    static constexpr int k5CLabel = 1202;
    static constexpr int k6CLabel = 1203;

    CColorBar(AppState& app, int machineType, QWidget* parent = nullptr);

    view::ColorBarState& state() { return m_state; }
    const view::ColorBarState& state() const { return m_state; }

    // A click on swatch 982 + k: mode and current feeder, then the view is told.
    virtual void ChooseFeeder(int swatchId);
    // Shows the 5C and 6C groups the machine type has (5: none, 6: 5C, 7: both);
    // any other type leaves them as they are. Then the texts of the language.
    virtual void ApplyMachineType(int machineType);

    // Caption and labels in the current language.
    void applyLanguage();
    // Every swatch from the colour table, label 1157 from the current feeder.
    void refresh();
    // Who writes a chosen feeder colour into the colour table (the window,
    // which records it as an undo step); without one the bar writes it.
    void setColorWriter(std::function<void(int index, Color colour)> writer) {
        m_colorWriter = std::move(writer);
    }

    ColorSwatch* swatch(int id) const;
    QLabel* label(int id) const;

  signals:
    void feederChosen();        // the view reads mode and current feeder
    void feederColorChanged();  // a colour of the colour table changed

  private:
    void buildContents();
    QWidget* makeGroup(int labelId, const QString& labelText, int firstSwatch, int count);
    void changeFeederColor(int swatchId);
    void setGroupVisible(int labelId, int firstSwatch, bool visible);

    AppState& m_app;
    view::ColorBarState m_state;
    std::array<ColorSwatch*, 23> m_swatches{};  // 981 .. 1003
    std::function<void(int, Color)> m_colorWriter;
};

}  // namespace knitgrid
