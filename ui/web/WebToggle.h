#pragma once

#include <QAction>
#include <QMenu>

namespace glimdora {

// The switch "Anzeige im Netzwerk", after a separator at the menu's end: the
// program's own, made before anything is served.
inline QAction* addWebToggle(QMenu* menu) {
    menu->addSeparator();
    QAction* toggle = menu->addAction(QStringLiteral("Anzeige im Netzwerk"));
    toggle->setObjectName(QStringLiteral("actWeb"));
    toggle->setCheckable(true);
    return toggle;
}

} // namespace glimdora
