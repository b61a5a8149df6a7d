#pragma once

#include <QRect>
#include <QString>

#include <optional>

namespace glimdora::sim {

// Screens that come and go, as a projector's cable is plugged in and pulled
// out: `plug NAME X Y W H` adds a screen through Qt's window-system
// interface, `unplug NAME` removes it again. Only screens plugged this way
// can be pulled out; the platform's own stay. Empty for any other verb;
// otherwise whether the line was understood.
std::optional<bool> runScreenCommand(const QString& verb, const QString& rest);

// The same for code: false for an empty name or size.
bool plugScreen(const QString& name, const QRect& geometry);
void unplugScreen(const QString& name);

// Pulls out every screen still plugged: before the application ends.
void unplugAllScreens();

} // namespace glimdora::sim
