#include "tests/storm/Shrinker.h"

#include <algorithm>

namespace glimdora::storm {

bool Shrinker::tryLines(const QStringList& lines) {
    if (budgetSpent())
        return false;
    ++replays_;
    return fails_(lines);
}

QStringList Shrinker::shrink(QStringList lines) {
    lines = mergeAdvances(std::move(lines));
    lines = removeChunks(std::move(lines));
    lines = mergeAdvances(std::move(lines));
    lines = cutAdvances(std::move(lines));
    // Shorter advances may have made more lines needless.
    return removeChunks(std::move(lines));
}

QStringList Shrinker::mergeAdvances(QStringList lines) {
    if (lines.size() < 3)
        return lines;
    // Time that passes in several steps mostly passes as well in one. The
    // last line stays as it is: it is the one that broke the promise.
    QStringList merged;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("advance ")) && !merged.isEmpty() &&
            merged.last().startsWith(QLatin1String("advance "))) {
            const qint64 sum = merged.last().mid(8).toLongLong() + line.mid(8).toLongLong();
            merged.last() = QStringLiteral("advance %1").arg(sum);
        } else {
            merged.append(line);
        }
    }
    merged.append(lines.last());
    if (merged.size() < lines.size() && tryLines(merged))
        return merged;
    return lines;
}

QStringList Shrinker::removeChunks(QStringList lines) {
    // The last line broke the promise; it stays, the lines before it go
    // where they can.
    qsizetype parts = 2;
    while (lines.size() > 1 && !budgetSpent()) {
        const qsizetype prefix = lines.size() - 1;
        parts = std::min(parts, prefix);
        const qsizetype chunk = (prefix + parts - 1) / parts;
        bool removed = false;
        // From the end: the lines closest to the fault matter most, so
        // the early ones are the likeliest to go.
        for (qsizetype start = 0; start < prefix && !budgetSpent(); start += chunk) {
            QStringList candidate = lines;
            candidate.remove(start, std::min(chunk, prefix - start));
            if (tryLines(candidate)) {
                lines = candidate;
                parts = std::max<qsizetype>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (removed)
            continue;
        if (chunk == 1)
            break;
        parts = std::min(parts * 2, prefix);
    }
    return lines;
}

QStringList Shrinker::cutAdvances(QStringList lines) {
    for (qsizetype i = 0; i < lines.size() && !budgetSpent(); ++i) {
        if (!lines[i].startsWith(QLatin1String("advance ")))
            continue;
        qint64 high = lines[i].mid(8).toLongLong();
        qint64 low = 0;
        // The smallest advance that still fails, halving the range; whole
        // seconds read better and usually suffice.
        while (low < high && !budgetSpent()) {
            qint64 mid = (low + high) / 2;
            if (high - low > 2000)
                mid = std::max(low, mid / 1000 * 1000);
            QStringList candidate = lines;
            candidate[i] = QStringLiteral("advance %1").arg(mid);
            if (tryLines(candidate)) {
                high = mid;
                lines = candidate;
            } else {
                low = mid + 1;
            }
        }
    }
    return lines;
}

} // namespace glimdora::storm
