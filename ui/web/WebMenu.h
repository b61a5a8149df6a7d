#pragma once

#include <QObject>

class QAction;
class QLabel;
class QMenu;
class QWidgetAction;

namespace glimdora {

class TWebSharing;

// The network part of a menu: the switch "Anzeige im Netzwerk" and, while
// the scoreboard is served, the addresses to open and a QR code of the
// first; when it could not start, why. It belongs to whoever makes it, and
// goes before the switch it reads.
class TWebMenu : public QObject {
    Q_OBJECT
public:
    // Adds the switch at the menu's end and turns serving on and off by it.
    TWebMenu(QMenu* menu, TWebSharing& sharing);
    // Around a switch already in the menu (addWebToggle()) whose clicks
    // someone else handles: the part's items follow it.
    TWebMenu(QMenu* menu, QAction* toggle, TWebSharing& sharing);

    QAction* toggle() const { return toggle_; }

private:
    void refresh();

    QMenu* menu_;
    TWebSharing& sharing_;
    QAction* toggle_;
    QAction* error_;
    QAction* addressesStart_;
    QWidgetAction* qr_;
    QLabel* qrLabel_;
    QList<QAction*> addresses_;
};

} // namespace glimdora
