#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

namespace shot {

// What a screenshot of the main window must show, checked by pixel
// colours at the places the window's layout puts its parts.
struct WindowChecks {
    // Problems found in one screenshot; empty when it looks right.
    static QStringList check(const QImage& shot);

    // Where the digits of the time area are drawn: the bounding box of its
    // pixels that are not black.
    static QRect timeDigits(const QImage& shot);
    static QRect timeArea(QSize window);

    // The parts of the two time labels that are seen: the period countdown
    // above, the game time below (it lies over the countdown's lowest rows
    // where the two overlap).
    static QRect periodLabel(QSize window);
    static QRect gameTimeLabel(QSize window);
    // The box of the digits' ink (pixels that are not black) in a label.
    static QRect ink(const QImage& shot, QRect label);
    // Problems when a label's digits are missing or their ink touches one
    // of its edges (digits cut off).
    static QStringList checkDigits(const QImage& shot);
};

} // namespace shot
