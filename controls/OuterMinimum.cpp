#include "controls/OuterMinimum.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ctl {

void OuterMinimum::set(QWidget* window, QSize outer) {
    for (OuterMinimum* old : window->findChildren<OuterMinimum*>(Qt::FindDirectChildrenOnly))
        delete old;
    window->setMinimumSize(outer);
    auto* keeper = new OuterMinimum(window, outer);
    window->installEventFilter(keeper);
    keeper->follow();
}

OuterMinimum::OuterMinimum(QWidget* window, QSize outer)
    : QObject(window), window_(window), outer_(outer) {}

bool OuterMinimum::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    switch (event->type()) {
    // The events that come with a new frame: the first showing, the window
    // manager's reparenting (the client moves inside the frame), a change
    // of state (some managers drop the border of a maximized window).
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::ActivationChange:
        follow();
        break;
    default:
        break;
    }
    return false;
}

void OuterMinimum::follow() {
    const QWindow* handle = window_->windowHandle();
    if (!handle || !window_->isVisible())
        return;
    const QMargins frame = handle->frameMargins();
    if (frame == frame_)
        return;
    const QSize before = window_->minimumSize();
    const bool atMinimum = window_->size() == before;
    frame_ = frame;
    const QSize minimum(std::max(0, outer_.width() - frame.left() - frame.right()),
                        std::max(0, outer_.height() - frame.top() - frame.bottom()));
    window_->setMinimumSize(minimum);
    if (atMinimum && !(window_->windowState() &
                       (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        window_->resize(minimum);
}

} // namespace ctl
