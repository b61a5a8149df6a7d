#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace glimdora::web {

// What the server accepts of a request. Anything beyond is refused, never
// buffered: a client cannot make the program hold more than this for it.
struct RequestLimits {
    int requestLine = 1024; // method, target and version, without the line's end
    int headerBytes = 8192; // the whole head, request line and last empty line included
    int headerCount = 32;
};

// One request as far as a read-only server needs it.
struct HttpRequest {
    bool head = false; // HEAD: the answer without its body
    QByteArray path;   // the target without its query, as sent (not decoded)
};

// A strict reader of one HTTP/1.x request head: GET or HEAD, an origin-form
// target, no body. It reads each byte once, on from where the last call
// stopped, and decides at the first byte that settles the answer, so a head
// gets the same verdict however its bytes are cut on the way. It keeps only
// what the answer needs (the method, the target, the field being read), all
// within the limits.
class HttpRequestReader {
public:
    enum class Result { Incomplete, Complete, Refused };

    explicit HttpRequestReader(RequestLimits limits = {}) : limits_(limits) {}

    // Reads the next bytes. Once the head is complete or refused the verdict
    // stands and later bytes are not looked at.
    Result read(QByteArrayView bytes);

    Result result() const { return result_; }
    // With Refused: the answer to send before closing (400, 405, 413, 414,
    // 431, 505).
    int status() const { return status_; }
    // With Complete.
    const HttpRequest& request() const { return request_; }

private:
    enum class State { Method, Target, Version, FieldStart, FieldName, FieldValue };

    Result step(char c);
    Result lineEnded();
    Result fieldEnded();
    Result headEnded();
    Result refuse(int status);

    RequestLimits limits_;
    Result result_ = Result::Incomplete;
    int status_ = 0;
    HttpRequest request_;

    State state_ = State::Method;
    bool lineFeedDue_ = false; // a carriage return was read: only a line feed may follow
    qsizetype read_ = 0;       // bytes of the head so far
    int lineLength_ = 0;       // of the request line
    int versionAt_ = 0;        // characters of the version read
    bool version11_ = false;
    int fields_ = 0;
    int hosts_ = 0;
    QByteArray method_;
    QByteArray target_;
    QByteArray name_;
    QByteArray value_;
};

} // namespace glimdora::web
