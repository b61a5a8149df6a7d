#pragma once

#include <QByteArray>

namespace glimdora::web {

// A whole answer, head and body, with the headers every answer carries: a
// content security policy that lets a page load only its own script, style
// and live channel, no sniffing of types, no caching, no referrer, and the
// connection closed after it.
QByteArray httpResponse(int status, const QByteArray& type, const QByteArray& body,
                        bool headOnly = false);

// The head that opens the live channel (server-sent events); the events
// follow on the open connection.
QByteArray eventStreamHead();

// One event carrying data (a line without line breaks).
QByteArray eventMessage(const QByteArray& data);

} // namespace glimdora::web
