#include "ui/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

namespace glimdora {

int loadShippedFonts(const QString& folder) {
    // The design face, and the files of the face that stands in for it.
    struct Stand {
        const char* design;
        QStringList files;
    };
    const Stand stands[] = {
        {"Arial",
         {QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf")}},
        {"Arial Narrow",
         {QStringLiteral("LiberationSansNarrow-Regular.ttf"),
          QStringLiteral("LiberationSansNarrow-Bold.ttf")}},
    };
    const QDir dir(folder);
    int loaded = 0;
    for (const Stand& stand : stands) {
        // The files first: where none are shipped (a Linux install takes
        // them from the system) the font database is not asked, which costs
        // a fontconfig substitution of its own before the first paint.
        QStringList present;
        for (const QString& file : stand.files)
            if (dir.exists(file))
                present << dir.filePath(file);
        if (present.isEmpty() || QFontDatabase::hasFamily(QString::fromLatin1(stand.design)))
            continue;
        for (const QString& path : present)
            if (QFontDatabase::addApplicationFont(path) >= 0)
                ++loaded;
    }
    return loaded;
}

QString standInFor(const QString& design, const QStringList& standIns,
                   const QStringList& installed) {
    if (installed.contains(design, Qt::CaseInsensitive))
        return {};
    for (const QString& standIn : standIns)
        if (installed.contains(standIn, Qt::CaseInsensitive))
            return standIn;
    return {};
}

void installFontStandIns() {
    struct Design {
        QString name;
        QStringList standIns;
    };
    const Design designs[] = {
        {QStringLiteral("Arial"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Arial Narrow"),
         {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
          QStringLiteral("Liberation Sans")}},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
          QStringLiteral("DejaVu Sans")}},
    };
    const QStringList installed = QFontDatabase::families();
    for (const Design& design : designs) {
        const QString standIn = standInFor(design.name, design.standIns, installed);
        if (!standIn.isEmpty())
            QPlatformFontDatabase::registerAliasToFontFamily(standIn, design.name);
    }
}

QFont pixelFont(const QString& family, int pixels, bool bold) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace glimdora
