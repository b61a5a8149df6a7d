#include "ui/web/WebPart.h"

// A build without the web server: no switch, no menu part, no socket.

namespace glimdora {

struct WebPart::Parts {};

WebPart::WebPart(const Setup&) {}

WebPart::~WebPart() = default;

void WebPart::start() {}

void WebPart::stop() {}

TWebSharing* WebPart::sharing() const {
    return nullptr;
}

} // namespace glimdora
