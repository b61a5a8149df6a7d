#include "ui/WallClock.h"

#include <QDateTime>
#include <QLocale>

namespace glimdora {

namespace {
// A time format without its seconds and their separator. Done by hand: a
// regular expression here would load and compile the regex engine at
// start-up for this alone.
QString withoutSeconds(QString format) {
    for (qsizetype i = format.indexOf(u's'); i >= 0; i = format.indexOf(u's', i)) {
        qsizetype end = i;
        while (end < format.size() && format[end] == u's')
            ++end;
        if (i > 0 && (format[i - 1] == u':' || format[i - 1] == u'.'))
            --i;
        format.remove(i, end - i);
    }
    return format;
}
} // namespace

QString wallClockText(const QDateTime& now, const QLocale& locale) {
    // The short time of most locales has no seconds, that of the C locale has.
    const QString time = withoutSeconds(locale.timeFormat(QLocale::ShortFormat));
    return locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("   ") +
           locale.toString(now.time(), time);
}

} // namespace glimdora
