#include "ui/web/WebPart.h"

#include "ui/web/WebMenu.h"
#include "ui/web/WebSharing.h"

#include <QHostAddress>

namespace glimdora {

namespace {
QHostAddress listenOn(const QString& address) {
    return address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(address);
}
} // namespace

// The menu part reads the switch: made after it, it goes before it.
struct WebPart::Parts {
    explicit Parts(const Setup& s)
        : sharing(s.feed, s.settings, s.settingsKey, listenOn(s.listenAddress)),
          menu(s.menu, sharing) {
        QObject::connect(&sharing, &TWebSharing::failed, &sharing, s.tell);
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
