#include "controls/Panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace ctl {

namespace {
void drawBevel(QPainter& p, QRect r, Panel::Bevel bevel, int width) {
    if (bevel == Panel::Bevel::None)
        return;
    const QColor light(0xFF, 0xFF, 0xFF);
    const QColor dark(0x80, 0x80, 0x80);
    const QColor& topLeft = bevel == Panel::Bevel::Raised ? light : dark;
    const QColor& bottomRight = bevel == Panel::Bevel::Raised ? dark : light;
    for (int i = 0; i < width; ++i) {
        const QRect e = r.adjusted(i, i, -i, -i);
        p.setPen(topLeft);
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(e.bottomLeft(), e.bottomRight());
        p.drawLine(e.topRight(), e.bottomRight());
    }
}
} // namespace

Panel::Panel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void Panel::setCaption(const QString& caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    update();
    Q_EMIT captionChanged();
}

void Panel::setBevels(Bevel outer, Bevel inner, int width) {
    outer_ = outer;
    inner_ = inner;
    bevelWidth_ = width;
    update();
}

int Panel::inset() const {
    return (outer_ != Bevel::None ? bevelWidth_ : 0) + (inner_ != Bevel::None ? bevelWidth_ : 0);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    drawBevel(p, r, outer_, bevelWidth_);
    if (outer_ != Bevel::None)
        r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    drawBevel(p, r, inner_, bevelWidth_);
    if (caption_.isEmpty())
        return;
    p.setFont(font());
    p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton || rect().contains(pos))
        Q_EMIT mouseUp(this, event->button(), event->modifiers(), pos);
}

void Panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT resized(this);
}

} // namespace ctl
