#include "XWindow.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace shot {

namespace {
// Replies from xcb are malloc'ed.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}
} // namespace

XWindow::XWindow() {
    int screenNumber = 0;
    conn_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn_)) {
        xcb_disconnect(conn_);
        conn_ = nullptr;
        return;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    root_ = it.data->root;
}

XWindow::~XWindow() {
    if (conn_)
        xcb_disconnect(conn_);
}

uint32_t XWindow::atom(const char* name) const {
    auto r = reply(xcb_intern_atom_reply(
        conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : uint32_t(XCB_ATOM_NONE);
}

QString XWindow::textProperty(uint32_t window, uint32_t property, uint32_t type) const {
    auto r = reply(xcb_get_property_reply(
        conn_, xcb_get_property(conn_, 0, window, property, type, 0, 1024), nullptr));
    if (!r || r->format != 8)
        return {};
    const auto* data = static_cast<const char*>(xcb_get_property_value(r.get()));
    return QString::fromUtf8(data, xcb_get_property_value_length(r.get()));
}

bool XWindow::find(const QString& part) {
    // A window manager puts each window into a frame of its own, and some
    // into a second one inside that.
    return findIn(root_, part, 3);
}

bool XWindow::findIn(uint32_t parent, const QString& part, int depth) {
    const uint32_t netName = atom("_NET_WM_NAME");
    const uint32_t utf8 = atom("UTF8_STRING");
    auto tree = reply(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, parent), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = reply(xcb_get_window_attributes_reply(
            conn_, xcb_get_window_attributes(conn_, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        QString name = textProperty(children[i], netName, utf8);
        if (name.isEmpty())
            name = textProperty(children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (name.contains(part)) {
            window_ = children[i];
            return true;
        }
        if (depth > 1 && findIn(children[i], part, depth - 1))
            return true;
    }
    return false;
}

bool XWindow::managed() const {
    const uint32_t check = atom("_NET_SUPPORTING_WM_CHECK");
    auto r = reply(xcb_get_property_reply(
        conn_, xcb_get_property(conn_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return r && r->format == 32 && xcb_get_property_value_length(r.get()) == 4;
}

uint32_t XWindow::frame() const {
    uint32_t w = window_;
    for (;;) {
        auto tree = reply(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, w), nullptr));
        if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE)
            return w;
        w = tree->parent;
    }
}

QSize XWindow::outerSize() const {
    auto g = reply(xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, frame()), nullptr));
    return g ? QSize(g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QSize();
}

QString XWindow::caption() const {
    return textProperty(window_, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
}

QSize XWindow::size() const {
    auto g = reply(xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window_), nullptr));
    return g ? QSize(g->width, g->height) : QSize();
}

std::optional<QSize> XWindow::minimumSize() const {
    auto r =
        reply(xcb_get_property_reply(conn_,
                                     xcb_get_property(conn_, 0, window_, XCB_ATOM_WM_NORMAL_HINTS,
                                                      XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                                     nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 7 * 4)
        return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    constexpr uint32_t minSizeGiven = 1u << 4;
    if (!(v[0] & minSizeGiven))
        return std::nullopt;
    return QSize(static_cast<int>(v[5]), static_cast<int>(v[6]));
}

QMargins XWindow::frameExtents() const {
    auto r = reply(xcb_get_property_reply(
        conn_,
        xcb_get_property(conn_, 0, window_, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 16)
        return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
}

bool XWindow::settled() const {
    const QMargins f = frameExtents();
    return outerSize() == size() + QSize(f.left() + f.right(), f.top() + f.bottom());
}

QImage XWindow::grab() const {
    const QSize s = size();
    if (s.isEmpty())
        return {};
    auto r = reply(xcb_get_image_reply(conn_,
                                       xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0,
                                                     0, static_cast<uint16_t>(s.width()),
                                                     static_cast<uint16_t>(s.height()), ~0u),
                                       nullptr));
    // Xvfb's 24-bit screens keep a pixel in 32 bits, as QImage's RGB32 does.
    if (!r || r->depth != 24 || xcb_get_image_data_length(r.get()) != s.width() * s.height() * 4)
        return {};
    const QImage view(xcb_get_image_data(r.get()), s.width(), s.height(), s.width() * 4,
                      QImage::Format_RGB32);
    return view.copy();
}

void XWindow::resize(QSize size) {
    const uint32_t values[] = {static_cast<uint32_t>(size.width()),
                               static_cast<uint32_t>(size.height())};
    xcb_configure_window(conn_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(conn_);
}

void XWindow::move(QPoint at) {
    const uint32_t values[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
    xcb_configure_window(conn_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(conn_);
}

void XWindow::requestClose() {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window_;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(conn_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(conn_);
}

} // namespace shot
