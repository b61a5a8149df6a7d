#include "ui/ReportSaving.h"

#include "record/GameRecord.h"
#include "record/ReportExport.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace glimdora {

namespace {
// What a file name may hold on every system: letters, digits, space and
// a few marks; the rest becomes "_".
QString fileSafe(const QString& name) {
    QString out;
    for (const QChar c : name)
        out += c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'.' ? c : QChar(u'_');
    return out.trimmed().left(40);
}
} // namespace

ReportSaving::ReportSaving(std::optional<bool>& stored, const QString& folder,
                           MessageBoxes& messages, QWidget* window)
    : stored_(stored),
      folder_(folder.isEmpty()
                  ? QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                        .filePath(QStringLiteral("Spielberichte"))
                  : folder),
      messages_(messages), window_(window) {}

QString ReportSaving::fileBase(const GameRecord& record, qint64 nowMs) {
    const qint64 when = record.startedMs > 0 ? record.startedMs : nowMs;
    return QDateTime::fromMSecsSinceEpoch(when).toLocalTime().toString(
               QStringLiteral("yyyy-MM-dd HH-mm ")) +
           fileSafe(record.team1) + QStringLiteral(" - ") + fileSafe(record.team2);
}

void ReportSaving::gameEnded(const GameRecord& record, bool atClose) {
    if (!autoSave() || !record.started())
        return;
    QDir dir(folder_);
    const QString base = dir.filePath(fileBase(record, QDateTime::currentMSecsSinceEpoch()));
    QString why;
    if (!dir.mkpath(QStringLiteral("."))) {
        tellFailure(folder_, QStringLiteral("Der Ordner lässt sich nicht anlegen"), atClose);
        return;
    }
    for (const QString& ending : {QStringLiteral(".pdf"), QStringLiteral(".json")}) {
        if (!saveReport(record, base + ending, &why)) {
            tellFailure(base + ending, why, atClose);
            return;
        }
    }
}

void ReportSaving::tellFailure(const QString& path, const QString& why, bool wait, bool once) {
    if (once && told_)
        return;
    told_ = told_ || once;
    const QString text = QStringLiteral("Der Spielbericht kann nicht gespeichert werden: %1.\n%2")
                             .arg(why, QDir::toNativeSeparators(path));
    // During the game the message blocks nothing: the game goes on.
    if (wait)
        messages_.warning(window_, QApplication::applicationName(), text);
    else
        messages_.notice(window_, QStringLiteral("ReportMessage"), QStringLiteral("Spielbericht"),
                         text);
}

} // namespace glimdora
