#include "ui/HelpPages.h"

#include "ui/Desktop.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace glimdora::help {

QString pageBeside(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    return exe.path() + u'/' + exe.completeBaseName() + QStringLiteral(".html");
}

QStringList places(const QString& pageBeside, const QString& dataDir) {
    const QDir data(dataDir);
    const QString own = QFileInfo(pageBeside).fileName();
    QStringList files{pageBeside};
    if (!dataDir.isEmpty()) {
        files.append(data.filePath(own));
        if (own != QLatin1String("glimdora.html"))
            files.append(data.filePath(QStringLiteral("glimdora.html")));
    }
    return files;
}

void show(const QStringList& places, Desktop* desktop, MessageBoxes& messages, QWidget* parent) {
    for (const QString& file : places) {
        if (QFileInfo(file).isFile()) {
            if (desktop)
                desktop->open(QUrl::fromLocalFile(file));
            return;
        }
    }
    QStringList shown;
    for (const QString& file : places)
        shown.append(QDir::toNativeSeparators(file));
    messages.information(parent, QApplication::applicationName(),
                         QStringLiteral("Die Hilfe ist nicht installiert.\n\n"
                                        "Sie wird hier gesucht:\n%1")
                             .arg(shown.join(u'\n')));
}

} // namespace glimdora::help
