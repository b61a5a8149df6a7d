#include "ui/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>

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

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               QStringList{QStringLiteral("Liberation Sans"),
                                           QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               QStringList{QStringLiteral("Liberation Sans Narrow"),
                                           QStringLiteral("DejaVu Sans Condensed"),
                                           QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Microsoft Sans Serif"),
                                           QStringLiteral("Liberation Sans"),
                                           QStringLiteral("DejaVu Sans")});
}

QFont pixelFont(const QString& family, int pixels, bool bold) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace glimdora
