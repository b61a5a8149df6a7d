/*
 * Checks that font files found in a folder are loaded to replace families the system lacks, and
 * that a request for the missing family then resolves to the loaded face. The order matters: the
 * installed families are looked up first, then the files are loaded, then the substitutes are
 * installed, and only then is a font resolved.
 */
#include "ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace glimdora;

namespace {
// Where Debian keeps the faces the Windows program ships beside itself.
const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation");
} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noFolderLoadsNothing();
    void shippedFacesStandInForMissingDesignFaces();
};

void TestFonts::noFolderLoadsNothing() {
    QTemporaryDir dir;
    // The path inside the temporary folder was never created, so this is the missing folder case.
    QCOMPARE(loadShippedFonts(dir.filePath(QStringLiteral("fonts"))), 0);
    QCOMPARE(loadShippedFonts(dir.path()), 0); // a folder without the files
}

void TestFonts::shippedFacesStandInForMissingDesignFaces() {
    QTemporaryDir dir;
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                             "LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf"}) {
        const QString file = QString::fromLatin1(name);
        if (!QFile::exists(QDir(kLiberation).filePath(file)))
            QSKIP("the Liberation faces are not installed");
        QVERIFY(QFile::copy(QDir(kLiberation).filePath(file), dir.filePath(file)));
    }
    const bool hadArial = QFontDatabase::hasFamily(QStringLiteral("Arial"));
    const bool hadNarrow = QFontDatabase::hasFamily(QStringLiteral("Arial Narrow"));
    // Two faces, regular and bold, count for each absent family: 4 with neither installed, 2 with
    // one of them, 0 with both.
    QCOMPARE(loadShippedFonts(dir.path()), (hadArial ? 0 : 2) + (hadNarrow ? 0 : 2));
    installFontSubstitutes();
    if (hadNarrow)
        return;
    // The period digits: bold Arial Narrow, drawn with the narrow Liberation face.
    const QFontInfo digits(pixelFont(QStringLiteral("Arial Narrow"), 168, true));
    // QFontInfo describes the font actually matched, not the one asked for, so the substitute's
    // name appears here.
    QCOMPARE(digits.family(), QStringLiteral("Liberation Sans Narrow"));
    QVERIFY(digits.bold());
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
