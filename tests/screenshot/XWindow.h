#pragma once

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace shot {

// A top-level window of another program on an X display, seen and driven
// the way a window manager would: found by its caption, grabbed, resized
// and asked to close.
class XWindow {
public:
    // Connects to $DISPLAY; check connected() before use.
    XWindow();
    ~XWindow();
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;

    bool connected() const { return conn_ != nullptr; }

    // Finds a viewable top-level window whose caption contains `part`,
    // also inside a window manager's frame.
    bool find(const QString& part);
    // Whether a window manager runs on the display.
    bool managed() const;

    QString caption() const;
    // The size of the program's own window, inside any frame.
    QSize size() const;
    // The size with the window manager's frame (the window itself when
    // there is none).
    QSize outerSize() const;
    // The frame's width on each side, as the window manager announces it.
    QMargins frameExtents() const;
    // Whether the frame and the window agree (a manager resizes the frame
    // and the window inside it one after the other).
    bool settled() const;
    // The smallest size the program allows, from its size hints.
    std::optional<QSize> minimumSize() const;

    QImage grab() const;
    void resize(QSize size);
    // Moves the window (with a manager: its frame) to a place on the screen.
    void move(QPoint at);
    // Asks the program to close the window, as the close box does.
    void requestClose();

private:
    uint32_t atom(const char* name) const;
    QString textProperty(uint32_t window, uint32_t property, uint32_t type) const;
    bool findIn(uint32_t parent, const QString& part, int depth);
    uint32_t frame() const;

    xcb_connection_t* conn_ = nullptr;
    uint32_t root_ = 0;
    uint32_t window_ = 0;
};

} // namespace shot
