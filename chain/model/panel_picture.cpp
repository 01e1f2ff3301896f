/*
 * Turns program data into lists of drawing instructions, one list per panel, without touching a
 * drawing surface. Each picture function creates a PictureBuilder at the panel's origin, appends
 * items and hands the list over with take(). The order of the items is the painting order, so
 * fills come before the texts that lie on them. Positions come from the geometry functions where
 * cells are shared with the click tests, and from offsets in this code for captions and legend.
 */
#include "chain/model/panel_picture.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "chain/model/chain_editor.h"
#include "chain/model/panel_data.h"

namespace chain {
namespace {

// Adds the drawing instructions of one panel, its positions taken from the
// panel's origin.
class PictureBuilder {
  public:
    explicit PictureBuilder(PanelPoint origin) : m_origin(origin) {}

    // These three take rectangles already in surface coordinates, as the geometry functions return
    // them. The methods with dx and dy or left and top arguments add the origin themselves, so
    // passing them a finished rectangle would add it twice.
    void box(PanelRect rect, Colour fill) { add(PanelItemKind::Box, rect, fill); }
    void area(PanelRect rect, Colour fill) { add(PanelItemKind::Area, rect, fill); }
    void ellipse(PanelRect rect, Colour fill) { add(PanelItemKind::Ellipse, rect, fill); }
    // A frame given as position and size from the origin.
    void frame3d(int dx, int dy, int width, int height) {
        add(PanelItemKind::Frame3d, offsetRect(dx, dy, dx + width, dy + height), kBlack);
    }
    void areaAt(int left, int top, int right, int bottom, Colour fill) {
        area(offsetRect(left, top, right, bottom), fill);
    }
    void text(int dx, int dy, std::string_view text) { textAt(offsetPoint(dx, dy), text); }
    // The rectangle of a text is empty; only its left and top carry meaning, so it cannot be used
    // to measure or clip the text.
    void textAt(PanelPoint p, std::string_view text) {
        m_picture.push_back({PanelItemKind::Text, {p.x, p.y, p.x, p.y}, kBlack, std::string(text)});
    }
    void line(int dx, int dy, int length) {
        add(PanelItemKind::Line, offsetRect(dx, dy, dx + length, dy + 1), kBlack);
    }
    void pixel(int dx, int dy) {
        add(PanelItemKind::Pixel, offsetRect(dx, dy, dx + 1, dy + 1), kBlack);
    }

    // Moves the list out, so this has to be the last call on a builder.
    PanelPicture take() { return std::move(m_picture); }

  private:
    PanelPoint offsetPoint(int dx, int dy) const { return {m_origin.x + dx, m_origin.y + dy}; }
    PanelRect offsetRect(int left, int top, int right, int bottom) const {
        return {m_origin.x + left, m_origin.y + top, m_origin.x + right, m_origin.y + bottom};
    }
    void add(PanelItemKind kind, PanelRect rect, Colour colour) {
        m_picture.push_back({kind, rect, colour, {}});
    }

    PanelPoint m_origin;
    PanelPicture m_picture;
};

// Ties a caption to the feeder or yarn finger whose box is painted right after it. The text
// position is an offset from the panel origin and is independent of the box.
struct Labelled {
    int index;  // feeder or yarn-finger row
    int textX, textY;
    std::string_view text;
};

// Texts beside the boxes of the schematic, in painting order.
constexpr Labelled kRubberLabel{kRub, 100, 2, "橡皮"};
constexpr std::array<Labelled, 3> kPhLabels = {{
    {kPh1, -6, 60, "PH1"},
    {kPh2, -11, 72, "PH2"},
    {kPh3, -14, 84, "PH3"},
}};
constexpr Labelled kButterflyDoorLabel{kMd, -20, 100, "蝴蝶门"};
constexpr std::array<Labelled, 5> kPatternYarnLabels = {{
    {0, 4, 119, "1C"},
    {1, 96, 120, "2C"},
    {2, 106, 108, "3C"},
    {3, 111, 94, "4C"},
    {4, 115, 84, "5C"},
}};
constexpr int kFeederNumberY = 2;

constexpr std::array<std::string_view, kValveGridRows> kValveRowLabels = {
    "1~10", "11~20", "21~30", "31~40", "41~50", "51~60", "61~70", "71~72"};
constexpr int kColumnNumberY = 2;

// The fill and the caption are placed from `dx`; `textDx` is the caption's distance from the
// entry's left edge, larger for the shorter texts to centre them roughly.
struct LegendEntry {
    int dx;
    Colour colour;
    std::string_view text;
    int textDx;
};
constexpr std::array<LegendEntry, 3> kLegend = {{
    {-4, kGreen, "进", 21},
    {51, kRed, "出", 21},
    {106, kBlue, "进-出", 9},
}};
constexpr int kLegendTop = 150;
constexpr int kLegendWidth = 50;
constexpr int kLegendHeight = 15;

// The comparison is exact, and when two modes share a name the lower number wins.
std::optional<int> ioModeByName(std::string_view name) {
    for (int mode = 0; mode < kIoModeCount; ++mode) {
        if (ioModeName(mode) == name) return mode;
    }
    return std::nullopt;
}

// Reads digits at the very start and ignores what follows: "12abc" gives 12. A leading space or
// plus sign, an empty text or a number too large for int gives none.
std::optional<int> leadingNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

}  // namespace

Colour panelColour(int state) {
    if (state < 0 || state >= static_cast<int>(kPanelColours.size())) return kWhite;
    return kPanelColours[static_cast<std::size_t>(state)];
}

// Rows add their bits with OR, so their order does not matter and repeats change nothing. One row
// with valve 5 in an IN mode and another with valve 5 in an OUT mode leave usage[4] at 1 | 2 = 3.
// The validity test must stay ahead of the indexing, because the number comes from free text.
std::array<std::uint8_t, kValveCount> listedValveUsage(std::span<const ActionRow> rows) {
    std::array<std::uint8_t, kValveCount> usage{};
    for (const ActionRow& row : rows) {
        const auto valve = leadingNumber(row.air.text);
        const auto mode = ioModeByName(row.io.text);
        if (!valve || !mode || !isValidValve(*valve)) continue;
        usage[static_cast<std::size_t>(*valve - 1)] |=
            isInMode(*mode) ? kValveUsedIn : kValveUsedOut;
    }
    return usage;
}

PanelPicture schematicPicture(PanelPoint origin,
                              const std::array<std::uint8_t, kFeederCount>& feederIo,
                              const std::array<std::uint8_t, kYarnCount>& yarnIo) {
    PictureBuilder out(origin);
    // The circle goes first so that the boxes and texts added later are painted over it.
    out.ellipse(schematicCircle(origin), kYellow);
    const auto feederColour = [&](int f) {
        return panelColour(feederIo[static_cast<std::size_t>(f)]);
    };
    const auto yarnColour = [&](int y) { return panelColour(yarnIo[static_cast<std::size_t>(y)]); };
    for (int i = 0; i < kMainFeederBoxes; ++i) {
        // The factor 10 matches the feeder pitch of the geometry code, which is private there;
        // both have to change together to keep the numbers above their boxes.
        out.text(10 * i, kFeederNumberY, std::to_string(i + 1));
        out.box(schematicFeederBox(origin, i), feederColour(i));
    }
    out.text(kRubberLabel.textX, kRubberLabel.textY, kRubberLabel.text);
    out.box(schematicFeederBox(origin, kRub), feederColour(kRub));
    for (const Labelled& ph : kPhLabels) {
        out.text(ph.textX, ph.textY, ph.text);
        out.box(schematicYarnBox(origin, ph.index), yarnColour(ph.index));
    }
    out.text(kButterflyDoorLabel.textX, kButterflyDoorLabel.textY, kButterflyDoorLabel.text);
    out.box(schematicFeederBox(origin, kMd), feederColour(kMd));
    for (const Labelled& yarn : kPatternYarnLabels) {
        out.text(yarn.textX, yarn.textY, yarn.text);
        out.box(schematicYarnBox(origin, yarn.index), yarnColour(yarn.index));
    }
    return out.take();
}

PanelPicture valveGridPicture(PanelPoint origin,
                              const std::array<std::uint8_t, kValveCount>& usage) {
    PictureBuilder out(origin);
    out.frame3d(-5, -5, 165, 150);
    // The fill starts one pixel inside the grey top and left edges and runs over the right and
    // bottom edges, which are white like the fill.
    out.areaAt(-4, -4, 160, 145, kWhite);
    for (int j = 0; j < kValveGridColumns; ++j)
        out.text(12 * j, kColumnNumberY, std::to_string(j + 1));
    for (int valve = 1; valve <= kValveCount; ++valve) {
        out.box(valveCell(origin, valve), panelColour(usage[static_cast<std::size_t>(valve - 1)]));
        // A label is written once per row, after its last cell. Valve 72 does not end a full row
        // and needs its own test; it gives row 71 / 10 = 7, the label "71~72".
        const bool rowEnds = valve % kValveGridColumns == 0 || valve == kValveCount;
        if (rowEnds) {
            const int row = (valve - 1) / kValveGridColumns;
            out.textAt(valveRowLabelPosition(origin, row),
                       kValveRowLabels[static_cast<std::size_t>(row)]);
        }
    }
    for (const LegendEntry& entry : kLegend) {
        out.frame3d(entry.dx, kLegendTop, kLegendWidth, kLegendHeight);
        // Only the grey top and left edges of the frame stay visible, as the colour covers the
        // right and bottom ones.
        out.areaAt(entry.dx + 1, kLegendTop + 1, entry.dx + kLegendWidth,
                   kLegendTop + kLegendHeight, entry.colour);
        out.text(entry.dx + entry.textDx, kLegendTop + 2, entry.text);
    }
    return out.take();
}

PanelPicture actionGroupGridPicture(PanelPoint origin,
                                    const std::array<bool, kActionGroupCount>& used) {
    PictureBuilder out(origin);
    for (int group = 1; group <= kActionGroupCount; ++group) {
        const PanelRect cell = actionGroupCell(origin, group);
        // The cell already includes the origin, which the builder adds again, so it is subtracted
        // here first.
        out.frame3d(cell.left - origin.x, cell.top - origin.y, kGridCellSize, kGridCellSize);
        if (used[static_cast<std::size_t>(group - 1)])
            out.area({cell.left + 1, cell.top + 1, cell.right, cell.bottom}, kGreen);
        // Added after the fill, otherwise the green of a used group would cover the number.
        out.textAt({cell.left + 2, cell.top + 2}, std::to_string(group));
    }
    return out.take();
}

PanelPicture trackUsagePicture(PanelPoint usageOrigin, const std::array<bool, kTrackCount>& used) {
    PictureBuilder out(usageOrigin);
    for (int track = 1; track <= kTrackCount; ++track) {
        const PanelRect cell = trackUsageCell(usageOrigin, track);
        out.frame3d(cell.left - usageOrigin.x, cell.top - usageOrigin.y, kGridCellSize,
                    kGridCellSize);
        if (used[static_cast<std::size_t>(track - 1)])
            out.area({cell.left, cell.top + 1, cell.right - 1, cell.bottom}, kGreen);
        out.textAt({cell.left + 2, cell.top + 2}, std::to_string(track));
    }
    return out.take();
}

// The base lines are drawn for each feeder even when the group number is invalid or the feeder
// names no track; only the ticks are left out then. Row 1 has its base lines at y 26 and 27 and
// its ticks at 25, 24 and 23, counted from the origin.
PanelPicture trackPreviewPicture(PanelPoint trackPanelOrigin, const ChainProgram& program,
                                 int shownGroupNumber) {
    constexpr int kTickHeight = 3;
    PictureBuilder out(trackPanelOrigin);
    const int width = shownNeedles(program);
    // Null stands for an invalid group number; the number is tested before it is used as an index.
    const ActionGroup* group =
        isValidActionGroup(shownGroupNumber)
            ? &program.actionGroups[static_cast<std::size_t>(shownGroupNumber - 1)]
            : nullptr;
    for (int f = 0; f < patternFeederCount(program.machineType); ++f) {
        // Made relative to the origin because line() and pixel() add it again.
        const int base = previewBaseline(trackPanelOrigin, f) - trackPanelOrigin.y;
        out.line(0, base, width);
        out.line(0, base + 1, width);
        const auto track = group ? feederTrack(*group, f) : std::nullopt;
        if (!track) continue;
        const auto& needles = program.needleSelection.tracks[static_cast<std::size_t>(*track)];
        for (int n = 0; n < width; ++n) {
            // Only the value 1 counts as selected; any other value paints no tick.
            if (needles[static_cast<std::size_t>(n)] != 1) continue;
            for (int dy = 1; dy <= kTickHeight; ++dy)
                out.pixel(n, base - dy);
        }
    }
    return out.take();
}

}  // namespace chain
