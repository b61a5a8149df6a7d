// libFuzzer target: the request reader on any bytes. The same bytes read
// whole and read in pieces (cut where the bytes themselves say) must get
// the same verdict, and a request taken must be one the server can look up.

#include "web/HttpRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using glimdora::web::HttpRequestReader;

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    HttpRequestReader whole;
    whole.read(bytes);

    HttpRequestReader pieces;
    unsigned cut = size > 0 ? data[0] : 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype n = qMin<qsizetype>(1 + cut % 13, bytes.size() - at);
        pieces.read(bytes.sliced(at, n));
        at += n;
        cut = cut * 31 + 7;
    }
    require(whole.result() == pieces.result());
    require(whole.status() == pieces.status());
    if (whole.result() == HttpRequestReader::Result::Refused) {
        const int s = whole.status();
        require(s == 400 || s == 405 || s == 413 || s == 414 || s == 431 || s == 505);
    }
    if (whole.result() == HttpRequestReader::Result::Complete) {
        const QByteArray& path = whole.request().path;
        require(path == pieces.request().path && whole.request().head == pieces.request().head);
        require(path.startsWith('/') && path.size() <= 1024);
        for (const char c : path)
            require(c > 0x20 && c < 0x7f && c != '#' && c != '?');
    }
    return 0;
}
