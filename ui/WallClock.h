#pragma once

#include <QString>

class QDateTime;
class QLocale;

namespace glimdora {

// The wall clock's text: the locale's short date, three spaces and its
// short time without seconds (the clock is rewritten every five seconds,
// so seconds would jump).
QString wallClockText(const QDateTime& now, const QLocale& locale);

} // namespace glimdora
