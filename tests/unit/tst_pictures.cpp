// The pictures the build keeps for the program are the drawings, to the
// pixel; a size it did not keep is drawn.

#include "pictures/Drawings.h"
#include "ui/Pictures.h"

#include <QTest>

using namespace glimdora;

class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptAreTheDrawings();
    void otherSizesAreDrawn();
    void windowIconIsKept();
};

void TestPictures::keptAreTheDrawings() {
    const int drawn = pictures::drawnOnTheSpot();
    for (const drawings::Drawing& d : drawings::kept()) {
        const QImage shown = pictures::picture(d.draw, d.size).toImage();
        QVERIFY2(shown == d.draw(d.size), d.name);
        QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
    }
    QCOMPARE(pictures::drawnOnTheSpot(), drawn);
}

void TestPictures::otherSizesAreDrawn() {
    const int drawn = pictures::drawnOnTheSpot();
    const QImage larger = pictures::puck(29).toImage();
    QCOMPARE(pictures::drawnOnTheSpot(), drawn + 1);
    QCOMPARE(larger, drawings::puck(29));
    QVERIFY(pictures::puck(0).isNull());
}

void TestPictures::windowIconIsKept() {
    const int drawn = pictures::drawnOnTheSpot();
    const QIcon icon = pictures::windowIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    QCOMPARE(pictures::drawnOnTheSpot(), drawn);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
