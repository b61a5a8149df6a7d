#include "ui/web/WebPart.h"

#include "ui/web/WebMenu.h"
#include "ui/web/WebSharing.h"
#include "web/WebServer.h"

#include <QHostAddress>

namespace glimdora {

namespace {
// Empty: the machine's own IPv4 addresses. IPv6 is not served: a client is
// given its fair share of connections by its address, and one IPv6 host may
// take any number of addresses of its network; the addresses the menu could
// list for it are link-local ones, which a browser's address bar does not
// take, or temporary ones that change.
QHostAddress listenOn(const QString& address) {
    return address.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(address);
}
} // namespace

// The menu part reads the switch: made after it, it goes before it.
struct WebPart::Parts {
    explicit Parts(const Setup& s)
        : sharing(s.feed, s.settings, s.settingsKey, listenOn(s.listenAddress)),
          menu(s.menu, sharing) {
        QObject::connect(&sharing, &TWebSharing::failed, &sharing, s.tell);
        sharing.server().setReport(s.report);
    }

    TWebSharing sharing;
    TWebMenu menu;
};

WebPart::WebPart(const Setup& setup) : parts_(std::make_unique<Parts>(setup)) {}

WebPart::~WebPart() = default;

void WebPart::start() {
    parts_->sharing.start();
}

void WebPart::stop() {
    parts_->sharing.stopForExit();
}

TWebSharing* WebPart::sharing() const {
    return &parts_->sharing;
}

} // namespace glimdora
