#pragma once
// The grid editor's column header: one or two markup lines per visible column, centred over the column,
// drawn on a target laid over the grid's fixed row. Widget-free: positions in pixels of the cell area.
#include "platform/draw/DrawTarget.h"

#include <QString>
#include <optional>
#include <vector>

namespace talur {

struct FlxHeaderColumn {
    int column = 0; // grid column
    int width = 0;  // pixels
    QString line1;
    QString line2;
};

// Width of the header: the visible columns' widths added up, cut at the width of the cell area.
int flxHeaderWidth(const std::vector<FlxHeaderColumn>& columns, int areaWidth);

// Index into `columns` of the column under x (pixels from the cell area's left edge); -1 beyond the last.
int flxColumnAt(const std::vector<FlxHeaderColumn>& columns, double x);

// Draws the lines on a target in millimetres (pixelsPerMm converts): line 1 centred in the row, or in its
// upper half when there are two lines; line 2 centred in the lower half. Stops at the cell area's edge.
// Returns false when the user cancelled an error box (title "MSFlexGrid / Text").
bool drawFlxHeader(DrawTarget& target, const std::vector<FlxHeaderColumn>& columns, bool twoLines,
                   int rowHeight, int areaWidth, double pixelsPerMm);

} // namespace talur
