#include "web/HttpRequest.h"

#include <QList>

namespace glimdora::web {

namespace {

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
        return true;
    default:
        return false;
    }
}

bool isToken(const QByteArray& s) {
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (!isTokenChar(c))
            return false;
    return true;
}

// Visible characters and spaces; a tab only where a header value has one.
bool isFieldChar(char c, bool tabAllowed) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u != 0x7f) || (tabAllowed && c == '\t');
}

bool isTargetChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f;
}

// What can already be told from a head that has not ended: bytes no request
// starts or carries with are refused at once rather than waited on.
bool plausiblePrefix(const QByteArray& bytes) {
    const qsizetype space = bytes.indexOf(' ');
    const QByteArray method = space < 0 ? bytes : bytes.left(space);
    for (char c : method)
        if (c < 'A' || c > 'Z')
            return false;
    for (char c : bytes)
        if (!isFieldChar(c, true) && c != '\r' && c != '\n')
            return false;
    return true;
}

} // namespace

HttpRequestReader::Result HttpRequestReader::read(const QByteArray& bytes, HttpRequest* request,
                                                  int* status) const {
    auto refuse = [status](int code) {
        *status = code;
        return Result::Refused;
    };
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (!plausiblePrefix(bytes))
            return refuse(400);
        const qsizetype lineEnd = bytes.indexOf('\n');
        if ((lineEnd < 0 && bytes.size() > limits_.requestLine) || lineEnd > limits_.requestLine)
            return refuse(414);
        if (bytes.size() > limits_.headerBytes)
            return refuse(431);
        if (bytes.count('\n') > limits_.headerCount + 1)
            return refuse(431);
        return Result::Incomplete;
    }
    if (headEnd + 4 > limits_.headerBytes)
        return refuse(431);
    const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!lines[i].endsWith('\r'))
            return refuse(400); // a bare line feed
    if (lines.size() - 1 > limits_.headerCount)
        return refuse(431);

    // The request line: METHOD SP target SP HTTP/1.x
    QByteArray line = lines[0];
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > limits_.requestLine)
        return refuse(414);
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3)
        return refuse(400);
    const QByteArray& method = parts[0];
    const QByteArray& target = parts[1];
    const QByteArray& version = parts[2];
    if (!isToken(method))
        return refuse(400);
    if (version.size() != 8 || !version.startsWith("HTTP/") || version[6] != '.' ||
        version[5] < '0' || version[5] > '9' || version[7] < '0' || version[7] > '9')
        return refuse(400);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return refuse(505);
    if (target.isEmpty() || target[0] != '/')
        return refuse(400);
    for (char c : target)
        if (!isTargetChar(c) || c == '#')
            return refuse(400);

    // The header fields: name ":" OWS value OWS, no folded lines.
    int hosts = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray field = lines[i];
        if (field.endsWith('\r'))
            field.chop(1);
        const qsizetype colon = field.indexOf(':');
        if (colon <= 0 || !isToken(field.left(colon)))
            return refuse(400);
        const QByteArray value = field.mid(colon + 1);
        for (char c : value)
            if (!isFieldChar(c, true))
                return refuse(400);
        const QByteArray name = field.left(colon).toLower();
        const QByteArray trimmed = value.trimmed();
        if (name == "host")
            ++hosts;
        else if (name == "transfer-encoding")
            return refuse(413);
        else if (name == "content-length" && trimmed != "0")
            return refuse(trimmed.isEmpty() || !isToken(trimmed) ? 400 : 413);
    }
    if (hosts > 1 || (hosts == 0 && version == "HTTP/1.1"))
        return refuse(400);
    if (method != "GET" && method != "HEAD")
        return refuse(405);

    request->head = method == "HEAD";
    const qsizetype query = target.indexOf('?');
    request->path = query < 0 ? target : target.left(query);
    return Result::Complete;
}

} // namespace glimdora::web
