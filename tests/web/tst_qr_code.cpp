// The QR code of the address in the menu: the same modules on every system
// (this runs on Linux against Debian's library and under Wine against the
// one compiled from its source), the quiet zone and the scale, and the
// version each length takes.

#include "ui/web/QrCode.h"

#include <QTest>

using glimdora::qrCodeImage;

class TestQrCode : public QObject {
    Q_OBJECT

    // The modules of a code drawn at one pixel each, a row a line: '#' dark,
    // '.' light; without the quiet zone when it is cut off.
    static QStringList modules(const QImage& image, int cut = 0) {
        QStringList rows;
        for (int y = cut; y < image.height() - cut; ++y) {
            QString row;
            for (int x = cut; x < image.width() - cut; ++x)
                row += image.pixelColor(x, y) == Qt::black ? QLatin1Char('#') : QLatin1Char('.');
            rows.append(row);
        }
        return rows;
    }

private Q_SLOTS:
    // Read back with a QR reader (zbarimg) when they were written down: each
    // gives its text. Level M in byte mode, the smallest version.
    void sameModulesEverywhere_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address") << QStringLiteral("http://192.168.1.20:8080/")
                                 << QStringLiteral(R"(
#######....#..#...#######
#.....#...##.#.#..#.....#
#.###.#.##.#....#.#.###.#
#.###.#.####.#....#.###.#
#.###.#.#.##..#...#.###.#
#.....#.##.#...##.#.....#
#######.#.#.#.#.#.#######
........##.##..#.........
#.#####..##.##.##.#####..
####.#.#...#.##..#.....#.
#.#.#.#.....##.#..##.#.##
.#..##...#.##...#...#...#
###########.##....###.###
###..#.#.#...##......#.#.
#.....#....##..#.#.#.#.##
#.##.#....##...#.....#..#
#..####..#####..#####.#..
........###.#.#.#...###..
#######..#......#.#.#####
#.....#.#.##...##...##.##
#.###.#.#.####.########..
#.###.#.#.#######.###.###
#.###.#.##..#....#....#.#
#.....#..##.#...#.####..#
#######.#.#..#.#.########)");
    }
    void sameModulesEverywhere() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString got = modules(qrCodeImage(text, 1), 4).join(QLatin1Char('\n'));
        QCOMPARE(got, expected.trimmed());
    }

    // Each module size × size pixels, four modules of white around.
    void scaleAndQuietZone() {
        const QImage one = qrCodeImage(QStringLiteral("http://10.0.0.5:8080/"), 1);
        const QImage four = qrCodeImage(QStringLiteral("http://10.0.0.5:8080/"), 4);
        QCOMPARE(one.size(), QSize(25 + 8, 25 + 8)); // version 2
        QCOMPARE(four.size(), one.size() * 4);
        for (int y = 0; y < four.height(); ++y)
            for (int x = 0; x < four.width(); ++x)
                QCOMPARE(four.pixelColor(x, y), one.pixelColor(x / 4, y / 4));
        const QStringList rows = modules(one);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows[i], QString(33, QLatin1Char('.')));
            QCOMPARE(rows[32 - i], QString(33, QLatin1Char('.')));
        }
        for (const QString& row : rows)
            QVERIFY(row.startsWith(QLatin1String("....")) && row.endsWith(QLatin1String("....")));
        QCOMPARE(rows[4].mid(4, 7), QStringLiteral("#######")); // a finder pattern's edge
    }

    // The smallest version that holds the text: version 1 at level M holds
    // 14 bytes, version 40 holds 2331; one more makes no code. UTF-8
    // counts: "ä" is two bytes.
    void versions() {
        QCOMPARE(qrCodeImage(QString(14, QLatin1Char('a')), 1).width(), 21 + 8);
        QCOMPARE(qrCodeImage(QString(15, QLatin1Char('a')), 1).width(), 25 + 8);
        const QImage longest = qrCodeImage(QString(2331, QLatin1Char('a')), 1);
        QCOMPARE(longest.size(), QSize(177 + 8, 177 + 8));
        QVERIFY(qrCodeImage(QString(2332, QLatin1Char('a')), 1).isNull());
        QVERIFY(!qrCodeImage(QString(1165, QChar(0xe4)), 1).isNull());
        QVERIFY(qrCodeImage(QString(1166, QChar(0xe4)), 1).isNull());
    }
};

QTEST_MAIN(TestQrCode)
#include "tst_qr_code.moc"
