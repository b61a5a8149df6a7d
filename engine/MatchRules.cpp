#include "engine/MatchRules.h"

#include <algorithm>

namespace glimdora::rules {

QString startTeamName(int team) {
    return QStringLiteral("Team ") + QString::number(team);
}

QString periodName(int period) {
    if (isOvertime(period))
        return QStringLiteral("Verlängerung");
    // Overtime has already returned, so only the lower bound needs care: a typed 0 or -9 reads "1.
    // Drittel".
    return QString::number(std::max(period, kPeriod.min)) + QStringLiteral(". Drittel");
}

} // namespace glimdora::rules
