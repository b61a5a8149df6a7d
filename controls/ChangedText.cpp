#include "controls/ChangedText.h"

#include <QFontMetrics>

namespace ctl {

std::optional<std::pair<int, int>> changedSpan(const QFontMetrics& metrics, const QString& before,
                                               const QString& after) {
    if (before.size() != after.size() || after.isEmpty() || before == after ||
        metrics.horizontalAdvance(after) != metrics.horizontalAdvance(before))
        return std::nullopt;
    qsizetype first = 0;
    while (before[first] == after[first])
        ++first;
    qsizetype last = after.size() - 1;
    while (before[last] == after[last])
        --last;
    const int changedEnd = metrics.horizontalAdvance(after.left(last + 1));
    if (changedEnd != metrics.horizontalAdvance(before.left(last + 1)))
        return std::nullopt;
    const int slack = metrics.averageCharWidth() / 4 + 1;
    return std::pair(metrics.horizontalAdvance(after.left(first)) - slack, changedEnd + slack);
}

} // namespace ctl
