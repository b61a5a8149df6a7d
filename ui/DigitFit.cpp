#include "ui/DigitFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace glimdora {

namespace {
const QString kDigits = QStringLiteral("0123456789:-");

// Where a centred line of text puts the digits' ink, as QPainter::drawText
// does: the line (ascent plus descent) centred in the height, the ink
// above and below its baseline.
bool fits(QFont font, int points, const QWidget* label, int shownRows) {
    font.setPointSize(points);
    const QFontMetrics metrics(font, label);
    const QRect area = label->contentsRect();
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(kDigits);
    // Antialiasing may shade one pixel beyond the tight box: two to spare.
    const int bottom = std::min(area.bottom(), shownRows - 1);
    return baseline + ink.top() >= area.top() + 2 && baseline + ink.bottom() <= bottom - 2;
}
} // namespace

int fittingPointSize(const QFont& font, int points, const QWidget* label, int shownRows) {
    if (points <= 1 || fits(font, points, label, shownRows))
        return std::max(1, points);
    int low = 1; // taken as fitting: no smaller size is offered
    int high = points;
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (fits(font, mid, label, shownRows) ? low : high) = mid;
    }
    return low;
}

} // namespace glimdora
