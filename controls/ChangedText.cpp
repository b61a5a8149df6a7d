#include "controls/ChangedText.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ctl {

std::vector<int> caretPositions(const QFont& font, const QString& text) {
    // Laid out as QPainter lays out a label's text, kerning and all; the
    // prefixes' own widths would differ where a pair across the cut kerns.
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<int> carets;
    carets.reserve(std::size_t(text.size()) + 1);
    for (qsizetype i = 0; i <= text.size(); ++i)
        carets.push_back(line.isValid() ? int(std::lround(line.cursorToX(int(i)))) : 0);
    return carets;
}

std::optional<std::pair<int, int>> changedSpan(const QString& before,
                                               const std::vector<int>& beforeCarets,
                                               const QString& after,
                                               const std::vector<int>& afterCarets, int slack) {
    if (before.size() != after.size() || after.isEmpty() || before == after ||
        beforeCarets.size() != std::size_t(before.size()) + 1 ||
        afterCarets.size() != beforeCarets.size() || afterCarets.back() != beforeCarets.back())
        return std::nullopt;
    std::size_t first = 0;
    while (before[qsizetype(first)] == after[qsizetype(first)])
        ++first;
    std::size_t last = std::size_t(after.size()) - 1;
    while (before[qsizetype(last)] == after[qsizetype(last)])
        --last;
    // What follows the change keeps its place.
    if (afterCarets[last + 1] != beforeCarets[last + 1])
        return std::nullopt;
    return std::pair(std::min(afterCarets[first], beforeCarets[first]) - slack,
                     afterCarets[last + 1] + slack);
}

int changedSlack(const QFont& font) {
    return QFontMetrics(font).averageCharWidth() / 4 + 1;
}

std::optional<std::pair<int, int>> changedSpan(const QFont& font, const QString& before,
                                               const QString& after) {
    if (before.size() != after.size() || after.isEmpty() || before == after)
        return std::nullopt;
    return changedSpan(before, caretPositions(font, before), after, caretPositions(font, after),
                       changedSlack(font));
}

} // namespace ctl
