#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace glimdora {

// Where the audience window's elements go and how large their text is, for
// a window of the given inside size, an edge margin in percent of each side
// and the number of penalty rows (the most penalties one team has running,
// 0 to 3). Everything is a share of the window, so the picture looks the
// same on every projector. Each team has its half (team 1 left, team 2
// right, a gap between): its name at the top, its score under it and its
// running penalties under the score, one a row in slot order. Below both
// halves, across the whole width, the period's name and the countdown,
// which takes what the penalty rows leave.
struct AudienceLayout {
    static AudienceLayout of(QSize window, int marginPercent, int penaltyRows);

    std::array<QRect, 2> half; // each team's half of the inside
    std::array<QRect, 2> team;
    std::array<QRect, 2> goal;
    // The rows for the active penalties of each team, top to bottom, filled
    // in slot order; those past penaltyRows are empty.
    std::array<std::array<QRect, 3>, 2> penalty;
    QRect period;
    QRect time;

    // Character heights in pixels. A name larger than its half is drawn
    // smaller, down to nameFloorPixels, and only then shortened with "…".
    int namePixels = 1;
    int nameFloorPixels = 1;
    int goalPixels = 1;
    int penaltyPixels = 1;
    int periodPixels = 1;
    int timePixels = 1;
};

} // namespace glimdora
