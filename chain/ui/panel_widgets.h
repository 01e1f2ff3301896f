#pragma once

#include "chain/ui/painted_panel.h"

namespace chain {

// The five panels painted on the chain editor dialog. Each shows the state of
// a ChainEditor, which must outlive it; clicks that edit something are
// reported as signals and the dialog decides what to open.

// The machine schematic of the shown step: the cylinder, the main feeders,
// rubber, butterfly door and yarn fingers coloured by their I/O state.
class CMachineSchematic : public CPaintedPanel {
    Q_OBJECT
  public:
    explicit CMachineSchematic(const ChainEditor& editor, QWidget* parent = nullptr,
                               PanelPoint dialogOrigin = kSchematicOrigin);

  signals:
    // Main feeder row 0..9 (MM-1..MM-8, MD, RUB) clicked with a step shown.
    void feederClicked(int feeder);
    // Yarn finger row 0..5 (1C..5C, PH1) clicked with a step shown.
    void yarnClicked(int yarn);

  protected:
    PanelPicture picture() const override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The valves of the listed action group: white unused, green IN, red OUT,
// blue both, with the legend below. The pointer over a cell names its valve.
class CValveGrid : public CPaintedPanel {
    Q_OBJECT
  public:
    explicit CValveGrid(const ChainEditor& editor, QWidget* parent = nullptr,
                        PanelPoint dialogOrigin = kValveGridOrigin);

  signals:
    // Valve 1..72 clicked with a step shown; the dialog shows its name.
    void valveClicked(int valve);

  protected:
    PanelPicture picture() const override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
};

// Action groups 1..40, green when a step uses them.
class CActionGroupGrid : public CPaintedPanel {
    Q_OBJECT
  public:
    explicit CActionGroupGrid(const ChainEditor& editor, QWidget* parent = nullptr,
                              PanelPoint dialogOrigin = kActionGroupGridOrigin);

  signals:
    // Group 1..40 clicked with a step shown; the dialog lists it.
    void groupClicked(int group);

  protected:
    PanelPicture picture() const override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Tracks 1..20, green when a used action group selects with them.
class CTrackUsageGrid : public CPaintedPanel {
    Q_OBJECT
  public:
    explicit CTrackUsageGrid(const ChainEditor& editor, QWidget* parent = nullptr,
                             PanelPoint dialogOrigin = trackUsageOrigin(kTrackPanelOrigin));

  protected:
    PanelPicture picture() const override;
};

// One row per pattern feeder: the needles its track selects in the listed
// action group.
class CTrackPreview : public CPaintedPanel {
    Q_OBJECT
  public:
    explicit CTrackPreview(const ChainEditor& editor, QWidget* parent = nullptr,
                           PanelPoint dialogOrigin = kTrackPanelOrigin);

  protected:
    PanelPicture picture() const override;
};

}  // namespace chain
