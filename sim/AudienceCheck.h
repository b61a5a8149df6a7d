#pragma once

#include <QStringList>

namespace glimdora {
class Program;
class TFormAudience;
struct MatchSnapshot;
} // namespace glimdora

namespace glimdora::sim {

// What the audience window shows against what the snapshot says: each
// difference as one line ("Time caption 19:59, expected 20:00"); empty
// when they agree.
QStringList audienceAgainstSnapshot(const TFormAudience& audience, const MatchSnapshot& snapshot);

// The same against the operator's window: names, scores, period, the
// countdown's text and colour (the intermission's while one runs), the
// active penalties' times.
QStringList audienceAgainstMainWindow(const Program& program);

} // namespace glimdora::sim
