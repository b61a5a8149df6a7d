#include "controls/Image.h"

#include "controls/ImageList.h"

#include <QMouseEvent>
#include <QPainter>

namespace ctl {

Image::Image(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void Image::clear() {
    if (index_ == -1)
        return;
    index_ = -1;
    update();
}

void Image::draw(const ImageList* list, int index) {
    if (list_ == list && index_ == index)
        return;
    list_ = list;
    index_ = index;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (!list_ || index_ < 0)
        return;
    QPainter p(this);
    p.drawPixmap(rect(), list_->image(index_));
}

void Image::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void Image::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: the release that follows is not a click.
    pressed_ = false;
    event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        Q_EMIT clicked(this);
}

} // namespace ctl
