#include "WindowChecks.h"

#include <algorithm>
#include <utility>

namespace shot {

namespace {
constexpr QRgb black = 0xFF000000;
constexpr QRgb silver = 0xFFC0C0C0;
constexpr QRgb yellow = 0xFFFFFF00;
constexpr QRgb skyBlue = 0xFFA6CAF0;

// The fixed parts of the layout: top bar 41 high, team panels 186 wide,
// settings bar 34 and button bar 36 high, score panels at 8,32 in their
// team panel, 174x129.
constexpr int topBar = 41;
constexpr int teamWidth = 186;
constexpr int settingsBar = 34;
constexpr int buttonBar = 36;

double share(const QImage& image, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return double(n) / (area.width() * area.height());
}

QString hex(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

void expectPixel(const QImage& image, QPoint at, QRgb colour, const char* what,
                 QStringList& problems) {
    const QRgb got = image.pixel(at);
    if (got != colour)
        problems << QStringLiteral("%1 at %2,%3 is %4, expected %5")
                        .arg(QLatin1String(what))
                        .arg(at.x())
                        .arg(at.y())
                        .arg(hex(got), hex(colour));
}
} // namespace

QRect WindowChecks::timeArea(QSize window) {
    return QRect(teamWidth, topBar + settingsBar, window.width() - 2 * teamWidth,
                 window.height() - topBar - settingsBar - buttonBar);
}

QRect WindowChecks::timeDigits(const QImage& shot) {
    // Inside the double bevel of the digits' panel.
    const QRect area = timeArea(shot.size()).adjusted(2, 2, -2, -2);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != black)
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect WindowChecks::periodLabel(QSize window) {
    // Both labels are half the height of their panel, inside its bevel of
    // 2 pixels; the countdown aligned to the top, the game time to the
    // bottom.
    const QRect panel = timeArea(window);
    const int half = panel.height() / 2;
    return QRect(panel.left() + 2, panel.top() + 2, panel.width() - 4,
                 std::min(half, panel.height() - 4 - half));
}

QRect WindowChecks::gameTimeLabel(QSize window) {
    const QRect panel = timeArea(window);
    const int half = panel.height() / 2;
    return QRect(panel.left() + 2, panel.bottom() - 1 - half, panel.width() - 4, half);
}

QRect WindowChecks::ink(const QImage& shot, QRect label) {
    QRect box;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            if (shot.pixel(x, y) != black)
                box |= QRect(x, y, 1, 1);
    return box;
}

QStringList WindowChecks::checkDigits(const QImage& shot) {
    QStringList problems;
    const std::pair<const char*, QRect> labels[] = {
        {"the period countdown", periodLabel(shot.size())},
        {"the game time", gameTimeLabel(shot.size())}};
    for (const auto& [what, label] : labels) {
        const QRect box = ink(shot, label);
        if (box.isEmpty())
            problems << QStringLiteral("%1 shows no digits").arg(QLatin1String(what));
        else if (box.top() <= label.top() || box.bottom() >= label.bottom() ||
                 box.left() <= label.left() || box.right() >= label.right())
            problems << QStringLiteral("the digits of %1 touch its edges (ink %2,%3 %4x%5 in "
                                       "%6,%7 %8x%9): they are cut")
                            .arg(QLatin1String(what))
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(label.x())
                            .arg(label.y())
                            .arg(label.width())
                            .arg(label.height());
    }
    return problems;
}

QStringList WindowChecks::check(const QImage& shot) {
    QStringList problems;
    const int w = shot.width();
    const int h = shot.height();

    expectPixel(shot, {w - 253 - 8, topBar / 2}, skyBlue, "the top bar", problems);
    expectPixel(shot, {3, topBar + 180}, silver, "team panel 1", problems);
    expectPixel(shot, {w - 4, topBar + 180}, silver, "team panel 2", problems);
    expectPixel(shot, {teamWidth + 4, topBar + 2}, silver, "the settings bar", problems);
    expectPixel(shot, {teamWidth + 4, h - 2}, silver, "the button bar", problems);

    const QRect time = timeArea(shot.size());
    if (share(shot, time, black) < 0.6)
        problems << QStringLiteral("the time area is not black (%1% black)")
                        .arg(qRound(100 * share(shot, time, black)));
    const QRect digits = timeDigits(shot);
    if (digits.isEmpty())
        problems << QStringLiteral("the time area shows no digits");
    else if (digits.top() > time.center().y() || digits.bottom() < time.center().y())
        problems << QStringLiteral("the time digits do not fill both halves of the time area");

    for (int team = 1; team <= 2; ++team) {
        const int left = team == 1 ? 8 : w - teamWidth + 8;
        const QRect score(left + 2, topBar + 32 + 2, 174 - 4, 129 - 4);
        const double yellowShare = share(shot, score, yellow);
        const double blackShare = share(shot, score, black);
        if (yellowShare < 0.05 || blackShare < 0.5)
            problems << QStringLiteral("score %1 is not yellow on black (%2% yellow, %3% black)")
                            .arg(team)
                            .arg(qRound(100 * yellowShare))
                            .arg(qRound(100 * blackShare));
    }
    return problems;
}

} // namespace shot
