#include "settings/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace glimdora {

namespace {
// Room for a frame around a window as large as the desktop: some systems let
// a maximized window's border hang over the screen edge.
constexpr int kFrameSlack = 64;

QMargins frameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QSize clientSize(QSize frame, QMargins margins) {
    return QSize(std::max(0, frame.width() - margins.left() - margins.right()),
                 std::max(0, frame.height() - margins.top() - margins.bottom()));
}

// Computed in 64 bits: stored values can lie anywhere in the int range.
bool overlapsAnyScreen(qint64 left, qint64 top, qint64 width, qint64 height) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect a = screen->availableGeometry();
        if (left < qint64(a.x()) + a.width() && qint64(a.x()) < left + width &&
            top < qint64(a.y()) + a.height() && qint64(a.y()) < top + height)
            return true;
    }
    return false;
}
} // namespace

QRect WindowPlacement::frameOf(const QWidget* window) {
    if (window->isMinimized())
        return window->normalGeometry().marginsAdded(frameMargins(window));
    return window->frameGeometry();
}

void WindowPlacement::place(QWidget* window, int left, int top, int width, int height) {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    if (!desktop.isEmpty()) {
        width = std::min(width, desktop.width() + 2 * kFrameSlack);
        height = std::min(height, desktop.height() + 2 * kFrameSlack);
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (!desktop.isEmpty() && !overlapsAnyScreen(left, top, width, height)) {
        // The screen it was on is gone (an unplugged projector): never leave
        // the operator without a visible clock.
        const QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
        left = corner.x();
        top = corner.y();
    }
    const QSize frame(width, height);
    for (WindowPlacement* pending :
         window->findChildren<WindowPlacement*>(Qt::FindDirectChildrenOnly))
        delete pending;
    window->move(left, top); // a top-level window's position is its frame's
    const QMargins margins = frameMargins(window);
    window->resize(clientSize(frame, margins));
    if (margins.isNull())
        window->installEventFilter(new WindowPlacement(window, frame));
}

WindowPlacement::WindowPlacement(QWidget* window, QSize frameSize)
    : QObject(window), window_(window), frameSize_(frameSize) {}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != window_ ||
        (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
        return false;
    const QMargins margins = frameMargins(window_);
    if (!window_->isVisible() || margins.isNull())
        return false; // the frame is not known yet
    window_->removeEventFilter(this);
    deleteLater();
    if (!window_->isMaximized() && !window_->isMinimized() && !window_->isFullScreen())
        window_->resize(clientSize(frameSize_, margins));
    return false;
}

} // namespace glimdora
