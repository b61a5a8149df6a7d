/*
 * Turns scenario lines into screens that come and go in the running application. A plug line, once
 * parsed, ends in plugScreen, which stores a new screen under its name in a shared map and
 * announces it to Qt. Unplugging takes the entry out of that map and then has Qt remove the
 * screen, so a name missing from the map changes nothing.
 */
#include "sim/ScreenPlug.h"

#include <QGuiApplication>
#include <QMap>
#include <QRect>
#include <QScreen>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

namespace glimdora::sim {

namespace {

class PluggedScreen : public QPlatformScreen {
public:
    PluggedScreen(QString name, QRect geometry) : name_(std::move(name)), geometry_(geometry) {}
    QRect geometry() const override { return geometry_; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_ARGB32_Premultiplied; }
    QString name() const override { return name_; }
    // Equal to the base DPI below, so the screen asks for no scaling of its own: 96 / 96 = 1.
    QDpi logicalDpi() const override { return {96, 96}; }
    QDpi logicalBaseDpi() const override { return {96, 96}; }

private:
    QString name_;
    QRect geometry_;
};

// Qt deletes a screen when it is removed; until then it is ours to remove.
QMap<QString, PluggedScreen*>& plugged() {
    static QMap<QString, PluggedScreen*> screens;
    return screens;
}

} // namespace

bool plugScreen(const QString& name, const QRect& geometry) {
    if (name.isEmpty() || geometry.isEmpty())
        return false;
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s->name() == name)
            return true; // already there: a cable plugged in twice
    }
    auto* screen = new PluggedScreen(name, geometry);
    plugged().insert(name, screen);
    QWindowSystemInterface::handleScreenAdded(screen);
    return true;
}

void unplugScreen(const QString& name) {
    // take() drops the map entry before Qt deletes the object, so the map keeps no dangling
    // pointer.
    if (PluggedScreen* screen = plugged().take(name))
        QWindowSystemInterface::handleScreenRemoved(screen);
}

std::optional<bool> runScreenCommand(const QString& verb, const QString& rest) {
    const QStringList args = rest.split(u' ', Qt::SkipEmptyParts);
    if (verb == u"plug") {
        // The name and four whole numbers: "plug P 1920 0 800 600" gives an 800 by 600 screen with
        // its left edge at 1920.
        if (args.size() != 5)
            return false;
        int n[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            n[i] = args[i + 1].toInt(&ok);
            if (!ok)
                return false;
        }
        return plugScreen(args[0], QRect(n[0], n[1], n[2], n[3]));
    }
    if (verb == u"unplug") {
        if (args.size() != 1)
            return false;
        unplugScreen(args[0]);
        return true;
    }
    return std::nullopt;
}

void unplugAllScreens() {
    // The first key is read afresh each round, because unplugScreen shrinks the map.
    while (!plugged().isEmpty())
        unplugScreen(plugged().firstKey());
}

} // namespace glimdora::sim
