#pragma once

#include <QStringList>

#include <functional>

namespace glimdora::storm {

// Delta debugging over the lines of a failing sequence: advances in a row
// are joined, chunks are left out, from large to single lines, as long as
// the sequence still fails the same way, and each advance is cut as far as
// it still fails. Stops early when the replay budget is spent.
class Shrinker {
public:
    using Fails = std::function<bool(const QStringList&)>;

    Shrinker(Fails fails, int budget) : fails_(std::move(fails)), budget_(budget) {}

    QStringList shrink(QStringList lines);
    int replays() const { return replays_; }
    bool budgetSpent() const { return replays_ >= budget_; }

private:
    bool tryLines(const QStringList& lines);
    QStringList mergeAdvances(QStringList lines);
    QStringList removeChunks(QStringList lines);
    QStringList cutAdvances(QStringList lines);

    Fails fails_;
    int budget_;
    int replays_ = 0;
};

} // namespace glimdora::storm
