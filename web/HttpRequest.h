#pragma once

#include <QByteArray>

namespace glimdora::web {

// What the server accepts of a request. Anything beyond is refused, never
// buffered: a client cannot make the program hold more than this for it.
struct RequestLimits {
    int requestLine = 1024; // method, target and version
    int headerBytes = 8192; // the whole head, request line included
    int headerCount = 32;
};

// One request as far as a read-only server needs it.
struct HttpRequest {
    bool head = false; // HEAD: the answer without its body
    QByteArray path;   // the target without its query, as sent (not decoded)
};

// A strict reader of an HTTP/1.x request head: GET or HEAD, an origin-form
// target, no body. It looks only at the bytes it is given and keeps no state
// between calls, so a request that arrives in pieces is read again whole.
class HttpRequestReader {
public:
    enum class Result { Incomplete, Complete, Refused };

    explicit HttpRequestReader(RequestLimits limits = {}) : limits_(limits) {}

    // Complete fills request; Refused fills status (400, 405, 413, 414,
    // 431, 505) with the answer to send before closing.
    Result read(const QByteArray& bytes, HttpRequest* request, int* status) const;

private:
    RequestLimits limits_;
};

} // namespace glimdora::web
