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
};

} // namespace shot
