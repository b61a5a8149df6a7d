#include "web/HttpResponse.h"

namespace glimdora::web {

namespace {

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Error";
    }
}

const QByteArray kCommonHeaders =
    "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-store\r\n";

} // namespace

QByteArray httpResponse(int status, const QByteArray& type, const QByteArray& body, bool headOnly) {
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    r += kCommonHeaders;
    r += "Content-Type: " + type + "\r\n";
    r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (status == 405)
        r += "Allow: GET, HEAD\r\n";
    if (status == 503)
        r += "Retry-After: 2\r\n";
    r += "Connection: close\r\n\r\n";
    if (!headOnly)
        r += body;
    return r;
}

QByteArray eventStreamHead() {
    // How long a browser waits before it reconnects on its own.
    return "HTTP/1.1 200 OK\r\n" + kCommonHeaders +
           "Content-Type: text/event-stream; charset=utf-8\r\n"
           "Connection: close\r\n\r\n"
           "retry: 1000\n\n";
}

QByteArray eventMessage(const QByteArray& data) {
    return "data: " + data + "\n\n";
}

} // namespace glimdora::web
