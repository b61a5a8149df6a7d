#include "web/HttpRequest.h"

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

// Visible characters, spaces and tabs, and the bytes of other scripts.
bool isValueChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u != 0x7f) || c == '\t';
}

// Visible ASCII but the fragment's mark, which a client never sends.
bool isTargetChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && c != '#';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A length of exactly 0 is no body; one of 1*DIGIT without a leading zero is
// a body, which we refuse as too large. Any other form (a sign, leading
// zeros, a list, nothing) is not a length at all.
int contentLengthVerdict(const QByteArray& value) {
    const QByteArray v = value.trimmed();
    if (v == "0")
        return 0;
    if (v.isEmpty() || v[0] < '1' || v[0] > '9')
        return 400;
    for (char c : v)
        if (!isDigit(c))
            return 400;
    return 413;
}

} // namespace

HttpRequestReader::Result HttpRequestReader::read(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (result_ != Result::Incomplete)
            break;
        // The head has used all its room without ending.
        if (read_ >= limits_.headerBytes) {
            refuse(431);
            break;
        }
        ++read_;
        result_ = step(c);
    }
    return result_;
}

HttpRequestReader::Result HttpRequestReader::refuse(int status) {
    status_ = status;
    result_ = Result::Refused;
    return result_;
}

HttpRequestReader::Result HttpRequestReader::step(char c) {
    if (lineFeedDue_) {
        if (c != '\n')
            return refuse(400); // a carriage return alone
        lineFeedDue_ = false;
        return lineEnded();
    }
    if (c == '\n')
        return refuse(400); // a line feed without its carriage return
    const bool requestLine =
        state_ == State::Method || state_ == State::Target || state_ == State::Version;
    if (requestLine && c != '\r' && ++lineLength_ > limits_.requestLine)
        return refuse(414);

    switch (state_) {
    case State::Method:
        if (c >= 'A' && c <= 'Z') {
            method_ += c;
            return Result::Incomplete;
        }
        if (c != ' ' || method_.isEmpty())
            return refuse(400);
        if (method_ != "GET" && method_ != "HEAD")
            return refuse(405);
        state_ = State::Target;
        return Result::Incomplete;
    case State::Target:
        if (target_.isEmpty() && c != '/')
            return refuse(400); // only the origin form: a path
        if (isTargetChar(c)) {
            target_ += c;
            return Result::Incomplete;
        }
        if (c != ' ' || target_.isEmpty())
            return refuse(400);
        state_ = State::Version;
        return Result::Incomplete;
    case State::Version: {
        // HTTP/d.d, then the line's end.
        static constexpr char kShape[] = "HTTP/0.0";
        const int at = versionAt_++;
        if (at == 8) {
            if (c != '\r')
                return refuse(400);
            lineFeedDue_ = true;
            return Result::Incomplete;
        }
        if ((at == 5 || at == 7) ? !isDigit(c) : c != kShape[at])
            return refuse(400);
        if (at == 5)
            version11_ = c == '1';
        else if (at == 7) {
            if (!version11_ || (c != '0' && c != '1'))
                return refuse(505);
            version11_ = c == '1';
        }
        return Result::Incomplete;
    }
    case State::FieldStart:
        if (c == '\r') {
            lineFeedDue_ = true;
            return Result::Incomplete;
        }
        // A line that starts with a space continues the last field (an
        // obsolete fold), which we do not take.
        if (!isTokenChar(c))
            return refuse(400);
        if (++fields_ > limits_.headerCount)
            return refuse(431);
        name_ = QByteArray(1, c);
        value_.clear();
        state_ = State::FieldName;
        return Result::Incomplete;
    case State::FieldName:
        if (isTokenChar(c)) {
            name_ += c;
            return Result::Incomplete;
        }
        if (c != ':')
            return refuse(400);
        state_ = State::FieldValue;
        return Result::Incomplete;
    case State::FieldValue:
        if (c == '\r') {
            lineFeedDue_ = true;
            return Result::Incomplete;
        }
        if (!isValueChar(c))
            return refuse(400);
        value_ += c;
        return Result::Incomplete;
    }
    return refuse(400);
}

HttpRequestReader::Result HttpRequestReader::lineEnded() {
    switch (state_) {
    case State::Version:
        state_ = State::FieldStart;
        return Result::Incomplete;
    case State::FieldValue:
        state_ = State::FieldStart;
        return fieldEnded();
    case State::FieldStart:
        return headEnded();
    default:
        return refuse(400);
    }
}

HttpRequestReader::Result HttpRequestReader::fieldEnded() {
    const QByteArray name = name_.toLower();
    int verdict = 0;
    if (name == "host")
        verdict = ++hosts_ > 1 ? 400 : 0;
    else if (name == "transfer-encoding")
        verdict = 413; // a body follows
    else if (name == "content-length")
        verdict = contentLengthVerdict(value_);
    name_.clear();
    value_.clear();
    return verdict ? refuse(verdict) : Result::Incomplete;
}

HttpRequestReader::Result HttpRequestReader::headEnded() {
    if (hosts_ == 0 && version11_)
        return refuse(400);
    request_.head = method_ == "HEAD";
    const qsizetype query = target_.indexOf('?');
    request_.path = query < 0 ? target_ : target_.left(query);
    target_.clear();
    return Result::Complete;
}

} // namespace glimdora::web
