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
    void standIn_data();
    void standIn();
    void designNamesFindTheInstalledFace();

private:
    // The faces loaded from here stay in the font database for the later
    // cases: their files must outlive them.
    QTemporaryDir shipped_;
};

void TestFonts::noFolderLoadsNothing() {
    QTemporaryDir dir;
    // The path inside the temporary folder was never created, so this is the missing folder case.
    QCOMPARE(loadShippedFonts(dir.filePath(QStringLiteral("fonts"))), 0);
    QCOMPARE(loadShippedFonts(dir.path()), 0); // a folder without the files
}

void TestFonts::shippedFacesStandInForMissingDesignFaces() {
    const QTemporaryDir& dir = shipped_;
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                             "LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf"}) {
        const QString file = QString::fromLatin1(name);
        if (!QFile::exists(QDir(kLiberation).filePath(file)))
            QSKIP("the Liberation faces are not installed");
        QVERIFY(QFile::copy(QDir(kLiberation).filePath(file), dir.filePath(file)));
    }
    const bool hadArial = QFontDatabase::hasFamily(QStringLiteral("Arial"));
    const bool hadNarrow = QFontDatabase::hasFamily(QStringLiteral("Arial Narrow"));
    QCOMPARE(loadShippedFonts(dir.path()), (hadArial ? 0 : 2) + (hadNarrow ? 0 : 2));
    installFontStandIns();
    if (hadNarrow)
        return;
    // The period digits: bold Arial Narrow, drawn with the narrow Liberation face.
    const QFontInfo digits(pixelFont(QStringLiteral("Arial Narrow"), 168, true));
    QCOMPARE(digits.family(), QStringLiteral("Liberation Sans Narrow"));
    QVERIFY(digits.bold());
}

void TestFonts::standIn_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected");
    const QString none;
    QTest::newRow("the design face itself") << QStringList{"Liberation Sans", "Arial"} << none;
    QTest::newRow("the design face, other case") << QStringList{"arial", "Arimo"} << none;
    QTest::newRow("the first stand-in")
        << QStringList{"DejaVu Sans", "Liberation Sans"} << QStringLiteral("Liberation Sans");
    QTest::newRow("the next one installed")
        << QStringList{"DejaVu Sans", "Arimo"} << QStringLiteral("Arimo");
    QTest::newRow("named as the system names it")
        << QStringList{"liberation sans"} << QStringLiteral("Liberation Sans");
    QTest::newRow("none installed") << QStringList{"Noto Sans"} << none;
    QTest::newRow("no fonts at all") << QStringList{} << none;
}

void TestFonts::standIn() {
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("DejaVu Sans")};
    QCOMPARE(standInFor(QStringLiteral("Arial"), standIns, installed), expected);
}

void TestFonts::designNamesFindTheInstalledFace() {
    const QStringList installed = QFontDatabase::families();
    for (const char* design : {"Arial", "MS Sans Serif"})
        if (installed.contains(QString::fromLatin1(design), Qt::CaseInsensitive))
            QSKIP("the design faces are installed");
    if (!installed.contains(QStringLiteral("Liberation Sans")))
        QSKIP("the Liberation faces are not installed");
    installFontStandIns();
    for (const char* design : {"Arial", "MS Sans Serif"}) {
        const QFontInfo info(pixelFont(QString::fromLatin1(design), 20, true));
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QVERIFY(info.bold());
    }
    // The widgets keep asking for the design face.
    QCOMPARE(pixelFont(QStringLiteral("Arial"), 20).family(), QStringLiteral("Arial"));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
