#include "ui/AudienceLayout.h"

#include <algorithm>
#include <cmath>

namespace glimdora {

namespace {
// Shares of the inside height, from the top.
constexpr double kNameRow = 0.10;
constexpr double kGoalRow = 0.26;
constexpr double kPenaltyRow = 0.10;
// Shares of the inside width: each team's column and the middle.
constexpr double kTeamColumn = 0.34;

// Digits stand about three quarters of a character height tall; the time
// row is filled by its digits rather than by the font's whole line.
constexpr double kDigitShare = 0.78;
// "20:00" in the narrow typeface is a little over two character heights
// wide; this leaves room for a fifth digit or a minus sign.
constexpr double kTimeWidthInHeights = 2.5;

int px(double v) {
    return std::max(1, static_cast<int>(std::lround(v)));
}
} // namespace

AudienceLayout AudienceLayout::of(QSize window, int marginPercent) {
    const int m = std::clamp(marginPercent, 0, 10);
    const int mx = window.width() * m / 100;
    const int my = window.height() * m / 100;
    const QRect c(mx, my, std::max(1, window.width() - 2 * mx),
                  std::max(1, window.height() - 2 * my));
    const double w = c.width();
    const double h = c.height();

    AudienceLayout l;
    const int column = px(w * kTeamColumn);
    const int nameH = px(h * kNameRow);
    const int goalH = px(h * kGoalRow);
    const int penaltyH = px(h * kPenaltyRow);
    const int goalTop = c.top() + nameH;
    const int penaltyTop = goalTop + goalH;
    const int timeTop = penaltyTop + penaltyH;
    for (int team = 0; team < 2; ++team) {
        const int left = team == 0 ? c.left() : c.left() + c.width() - column;
        l.team[team] = QRect(left, c.top(), column, nameH);
        l.goal[team] = QRect(left, goalTop, column, goalH);
        for (int i = 0; i < 3; ++i) {
            const int x0 = left + column * i / 3;
            const int x1 = left + column * (i + 1) / 3;
            l.penalty[team][i] = QRect(x0, penaltyTop, x1 - x0, penaltyH);
        }
    }
    l.period = QRect(c.left() + column, penaltyTop, c.width() - 2 * column, penaltyH);
    l.time = QRect(c.left(), timeTop, c.width(), std::max(1, c.bottom() + 1 - timeTop));

    l.namePixels = px(nameH * 0.75);
    l.goalPixels = px(goalH * 0.95);
    l.penaltyPixels = px(penaltyH * 0.7);
    l.periodPixels = l.penaltyPixels;
    l.timePixels = px(std::min(l.time.height() / kDigitShare, w / kTimeWidthInHeights));
    return l;
}

} // namespace glimdora
