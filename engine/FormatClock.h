#pragma once

#include <QString>

namespace glimdora {

// Whole seconds as minutes, a colon and two-digit seconds: 0:00, 1:05,
// 80:00. Minutes are not limited to 59; a negative number keeps its sign in
// both parts (-65 gives -1:-5).
QString FormatClock(qint64 seconds);

} // namespace glimdora
