#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace glimdora {

// Where the audience window's elements go and how large their text is, for
// a window of the given inside size and an edge margin in percent of each
// side. Everything is a share of the window, so the picture looks the same
// on every projector: the names and scores at the top (team 1 left, team 2
// right), under each score a row of three places for its penalties with
// the period between them, and the period countdown filling the rest.
struct AudienceLayout {
    static AudienceLayout of(QSize window, int marginPercent);

    std::array<QRect, 2> team;
    std::array<QRect, 2> goal;
    // Places for the active penalties of each team, filled in slot order.
    std::array<std::array<QRect, 3>, 2> penalty;
    QRect period;
    QRect time;

    // Character heights in pixels.
    int namePixels = 1;
    int goalPixels = 1;
    int penaltyPixels = 1;
    int periodPixels = 1;
    int timePixels = 1;
};

} // namespace glimdora
