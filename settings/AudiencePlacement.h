#pragma once

#include <QRect>
#include <QString>

namespace glimdora {

// Where and how the audience window was shown, kept between runs.
struct AudiencePlacement {
    static constexpr int kDefaultMargin = 3; // percent of each side
    static constexpr int kLargestMargin = 10;

    QString screen; // the screen's name; empty before it was first shown
    QRect geometry; // the window's inside when not full-screen; empty: not yet placed
    bool fullScreen = false;
    int marginPercent = kDefaultMargin;
    bool open = false; // shown when the program closed

    bool operator==(const AudiencePlacement&) const = default;
};

} // namespace glimdora
