#include "pictures/Drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <vector>

namespace glimdora::drawings {

namespace {

// Every picture is drawn on a grid of 100 × 100 units, scaled to the
// requested size, so one drawing serves all sizes.
constexpr qreal Grid = 100.0;

const QColor Ink(35, 35, 35);
const QColor Signal(214, 24, 24);
const QColor SignalDark(140, 0, 0);

template <typename Draw> QImage drawn(int size, Draw draw) {
    if (size < 1)
        return {};
    // The format of a window system's pixmap with transparency, so that a
    // pixmap made of it holds these very pixels.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / Grid, size / Grid);
    draw(painter);
    painter.end();
    return image;
}

QPen roundPen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A puck `width` wide whose middle is at `centre`: the dark side band
// under a slightly lighter upper face with a faint rim.
void paintPuck(QPainter& p, QPointF centre, qreal width) {
    const qreal rx = width / 2;
    const qreal ry = width * 0.19;
    const qreal depth = width * 0.26;
    const QRectF top(centre.x() - rx, centre.y() - depth / 2 - ry, 2 * rx, 2 * ry);
    const QRectF bottom = top.translated(0, depth);

    QPainterPath side;
    side.moveTo(top.left(), top.center().y());
    side.arcTo(bottom, 180, 180);
    side.lineTo(top.right(), top.center().y());
    side.closeSubpath();
    QLinearGradient sideShade(top.left(), 0, top.right(), 0);
    sideShade.setColorAt(0.0, QColor(8, 8, 8));
    sideShade.setColorAt(0.3, QColor(72, 72, 72));
    sideShade.setColorAt(1.0, QColor(4, 4, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(sideShade);
    p.drawPath(side);

    QRadialGradient faceShade(top.center() - QPointF(rx * 0.3, ry * 0.5), rx);
    faceShade.setColorAt(0.0, QColor(78, 78, 78));
    faceShade.setColorAt(1.0, QColor(22, 22, 22));
    p.setBrush(faceShade);
    p.setPen(QPen(QColor(140, 140, 140), width * 0.025));
    p.drawEllipse(top);
}

// A white clock face of `radius` with four hour marks and a red hand
// pointing to two o'clock.
void paintClock(QPainter& p, QPointF centre, qreal radius) {
    const qreal unit = radius / 44;
    QRadialGradient face(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, QColor(205, 205, 205));
    p.setPen(QPen(Ink, 7 * unit));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);

    p.setPen(roundPen(Ink, 7 * unit));
    for (int quarter = 0; quarter < 4; ++quarter) {
        QLineF mark(centre, centre + QPointF(34 * unit, 0));
        mark.setAngle(quarter * 90);
        p.drawLine(mark.pointAt(27.0 / 34.0), mark.p2());
    }

    QLineF hand(centre, centre + QPointF(0, -32 * unit));
    hand.setAngle(30);
    p.setPen(roundPen(Signal, 9 * unit));
    p.drawLine(hand);

    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(centre, 7 * unit, 7 * unit);
}

// A ball with a light spot at the upper left, fading to `dark` at its rim.
void paintBall(QPainter& p, const QColor& light, const QColor& base, const QColor& dark) {
    QRadialGradient shade(QPointF(50, 50), 46, QPointF(35, 32));
    shade.setColorAt(0.0, light);
    shade.setColorAt(0.55, base);
    shade.setColorAt(1.0, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(50, 50), 46, 46);
}

// A loudspeaker: a square magnet and a cone opening to the right.
void paintSpeaker(QPainter& p) {
    QPainterPath body;
    body.moveTo(10, 37);
    body.lineTo(25, 37);
    body.lineTo(47, 16);
    body.lineTo(47, 84);
    body.lineTo(25, 63);
    body.lineTo(10, 63);
    body.closeSubpath();
    QLinearGradient shade(0, 16, 0, 84);
    shade.setColorAt(0.0, QColor(130, 130, 130));
    shade.setColorAt(1.0, QColor(50, 50, 50));
    p.setPen(roundPen(Ink, 6));
    p.setBrush(shade);
    p.drawPath(body);
}

// A seven-segment digit filling `box`, drawn with the current pen.
void paintDigit(QPainter& p, const QRectF& box, int digit) {
    // Bit i lights segment i, in the order top, upper right, lower right,
    // bottom, lower left, upper left, middle.
    static constexpr std::array<unsigned, 10> lit = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                     0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const QPointF midLeft(box.left(), box.center().y());
    const QPointF midRight(box.right(), box.center().y());
    const std::array<QLineF, 7> segments = {QLineF(box.topLeft(), box.topRight()),
                                            QLineF(box.topRight(), midRight),
                                            QLineF(midRight, box.bottomRight()),
                                            QLineF(box.bottomLeft(), box.bottomRight()),
                                            QLineF(midLeft, box.bottomLeft()),
                                            QLineF(box.topLeft(), midLeft),
                                            QLineF(midLeft, midRight)};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (lit[static_cast<std::size_t>(digit) % 10] & (1u << i))
            p.drawLine(segments[i]);
    }
}

} // namespace

QImage puck(int size) {
    return drawn(size, [](QPainter& p) { paintPuck(p, QPointF(50, 50), 92); });
}

QImage clockFace(int size) {
    return drawn(size, [](QPainter& p) { paintClock(p, QPointF(50, 50), 44); });
}

QImage pauseSign(int size) {
    return drawn(size, [](QPainter& p) {
        QLinearGradient shade(0, 12, 0, 88);
        shade.setColorAt(0.0, QColor(90, 135, 215));
        shade.setColorAt(1.0, QColor(25, 60, 135));
        p.setPen(QPen(QColor(18, 42, 95), 4));
        p.setBrush(shade);
        p.drawRoundedRect(QRectF(18, 12, 24, 76), 5, 5);
        p.drawRoundedRect(QRectF(58, 12, 24, 76), 5, 5);
    });
}

QImage redCross(int size) {
    return drawn(size, [](QPainter& p) {
        const QLineF down(22, 22, 78, 78);
        const QLineF up(78, 22, 22, 78);
        p.setPen(roundPen(SignalDark, 26));
        p.drawLine(down);
        p.drawLine(up);
        p.setPen(roundPen(Signal, 16));
        p.drawLine(down);
        p.drawLine(up);
    });
}

QImage prohibitionSign(int size) {
    return drawn(size, [](QPainter& p) {
        const qreal radius = 39;
        const qreal reach = radius / std::sqrt(2.0);
        p.setPen(QPen(Signal, 14));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(50, 50), radius, radius);
        p.setPen(QPen(Signal, 14, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(50 - reach, 50 - reach), QPointF(50 + reach, 50 + reach));
    });
}

QImage greyBall(int size) {
    return drawn(size, [](QPainter& p) {
        paintBall(p, QColor(250, 250, 250), QColor(165, 165, 165), QColor(80, 80, 80));
    });
}

QImage redBall(int size) {
    return drawn(size, [](QPainter& p) {
        paintBall(p, QColor(255, 190, 180), QColor(225, 20, 20), QColor(110, 0, 0));
    });
}

QImage speakerOff(int size) {
    return drawn(size, [](QPainter& p) {
        paintSpeaker(p);
        const QLineF strike(14, 88, 88, 14);
        p.setPen(roundPen(Qt::white, 18));
        p.drawLine(strike);
        p.setPen(roundPen(Signal, 10));
        p.drawLine(strike);
    });
}

QImage speakerOn(int size) {
    return drawn(size, [](QPainter& p) {
        paintSpeaker(p);
        p.setPen(roundPen(Ink, 8));
        p.setBrush(Qt::NoBrush);
        for (const qreal radius : {18.0, 35.0}) {
            const QRectF circle(47 - radius, 50 - radius, 2 * radius, 2 * radius);
            p.drawArc(circle, -45 * 16, 90 * 16);
        }
    });
}

QImage infoSign(int size) {
    return drawn(size, [](QPainter& p) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(5, 5, 90, 70), 20, 20);
        QPainterPath tail;
        tail.moveTo(22, 68);
        tail.lineTo(14, 95);
        tail.lineTo(46, 72);
        tail.closeSubpath();
        bubble = bubble.united(tail);
        QLinearGradient paper(0, 5, 0, 95);
        paper.setColorAt(0.0, Qt::white);
        paper.setColorAt(1.0, QColor(205, 222, 245));
        p.setPen(roundPen(QColor(30, 75, 160), 4));
        p.setBrush(paper);
        p.drawPath(bubble);

        const QColor blue(25, 90, 205);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QPointF(50, 20), 8, 8);
        p.drawRect(QRectF(44, 33, 13, 30));
        p.drawRect(QRectF(37, 33, 20, 7));
        p.drawRect(QRectF(36, 58, 28, 7));
    });
}

QImage projector(int size) {
    return drawn(size, [](QPainter& p) {
        // The light going out to the right, behind the body.
        QPainterPath beam;
        beam.moveTo(70, 50);
        beam.lineTo(98, 22);
        beam.lineTo(98, 78);
        beam.closeSubpath();
        QLinearGradient light(70, 0, 98, 0);
        light.setColorAt(0.0, QColor(255, 240, 150, 230));
        light.setColorAt(1.0, QColor(255, 240, 150, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPath(beam);

        QLinearGradient body(0, 32, 0, 74);
        body.setColorAt(0.0, QColor(95, 100, 110));
        body.setColorAt(1.0, QColor(40, 42, 48));
        p.setPen(roundPen(Ink, 3));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(6, 32, 70, 42), 8, 8);
        p.setBrush(Ink);
        p.drawRect(QRectF(14, 74, 10, 8));
        p.drawRect(QRectF(58, 74, 10, 8));

        QRadialGradient glass(QPointF(56, 49), 14);
        glass.setColorAt(0.0, QColor(235, 245, 255));
        glass.setColorAt(0.6, QColor(110, 160, 225));
        glass.setColorAt(1.0, QColor(30, 60, 120));
        p.setPen(roundPen(QColor(20, 20, 20), 3));
        p.setBrush(glass);
        p.drawEllipse(QPointF(56, 53), 13, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 220, 120));
        p.drawEllipse(QPointF(18, 42), 4, 4);
    });
}

QImage dropArrow(int size) {
    return drawn(size, [](QPainter& p) {
        QPainterPath arrow;
        arrow.moveTo(20, 38);
        arrow.lineTo(80, 38);
        arrow.lineTo(50, 70);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawPath(arrow);
    });
}

QImage appIcon(int size) {
    return drawn(size, [](QPainter& p) {
        const QRectF board(4, 6, 92, 68);
        QPainterPath outline;
        outline.addRoundedRect(board, 11, 11);
        QLinearGradient night(0, board.top(), 0, board.bottom());
        night.setColorAt(0.0, QColor(45, 55, 75));
        night.setColorAt(1.0, QColor(16, 20, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(night);
        p.drawPath(outline);

        p.save();
        p.setClipPath(outline);
        p.setBrush(QColor(135, 206, 235));
        p.drawRect(QRectF(board.left(), board.top(), board.width(), 12));
        p.restore();
        p.setPen(QPen(QColor(100, 118, 150), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);

        p.setPen(roundPen(QColor(255, 215, 0), 5));
        paintDigit(p, QRectF(12, 29, 13, 24), 2);
        paintDigit(p, QRectF(75, 29, 13, 24), 0);

        paintClock(p, QPointF(50, 42), 18);
        paintPuck(p, QPointF(50, 80), 54);
    });
}

const std::vector<Drawing>& kept() {
    // Each at the size the windows show it at; the application icon at the
    // sizes title bars and task bars draw.
    static const std::vector<Drawing> drawings = {
        {"puck", &puck, 28},
        {"clockFace", &clockFace, 16},
        {"pauseSign", &pauseSign, 16},
        {"redCross", &redCross, 16},
        {"prohibitionSign", &prohibitionSign, 16},
        {"greyBall", &greyBall, 28},
        {"redBall", &redBall, 28},
        {"speakerOff", &speakerOff, 16},
        {"speakerOn", &speakerOn, 16},
        {"infoSign", &infoSign, 32},
        {"projector", &projector, 32},
        {"dropArrow", &dropArrow, 12},
        {"appIcon", &appIcon, 16},
        {"appIcon", &appIcon, 24},
        {"appIcon", &appIcon, 32},
        {"appIcon", &appIcon, 48},
        {"appIcon", &appIcon, 64},
    };
    return drawings;
}

} // namespace glimdora::drawings
