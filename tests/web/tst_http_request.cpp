// The request reader takes what a browser sends and refuses everything else
// with the right status, however the bytes are cut or bent.

#include "web/HttpRequest.h"

#include <QTest>

using glimdora::web::HttpRequest;
using glimdora::web::HttpRequestReader;
using Result = HttpRequestReader::Result;

// Feeds byte strings to HttpRequestReader and checks the verdict, with the status for a refusal
// and the path for a complete request. The data slot builds a table of rows, and read() runs once
// for each row, passing the same bytes in different pieces to fresh readers. A second test takes
// one request through its proper prefixes and then past its end. No row depends on another, so
// rows can be added anywhere. The metatype declared here lets a verdict be a column of that table.
Q_DECLARE_METATYPE(HttpRequestReader::Result)

class TestHttpRequest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data() {
        // The helpers below stream their values in this column order, and QFETCH finds them by
        // these names and types, so a change here has to be made in all three places.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Result>("result");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("path");
        const QByteArray host = "Host: 127.0.0.1:8080\r\n";
        // The 0 only fills the status column: read() compares the status for refused rows and the
        // path for complete ones.
        const auto complete = [](const char* name, const QByteArray& bytes, const char* path) {
            QTest::newRow(name) << bytes << Result::Complete << 0 << QByteArray(path);
        };
        const auto refused = [](const char* name, const QByteArray& bytes, int status) {
            QTest::newRow(name) << bytes << Result::Refused << status << QByteArray();
        };
        const auto incomplete = [](const char* name, const QByteArray& bytes) {
            QTest::newRow(name) << bytes << Result::Incomplete << 0 << QByteArray();
        };
        complete("browser", "GET / HTTP/1.1\r\n" + host + "User-Agent: x\r\nAccept: */*\r\n\r\n",
                 "/");
        complete("query dropped", "GET /state.json?x=1 HTTP/1.1\r\n" + host + "\r\n",
                 "/state.json");
        complete("1.0 without host", "GET /overlay HTTP/1.0\r\n\r\n", "/overlay");
        // The path is expected byte for byte as sent, so %2e%2e is not turned into dots by the
        // reader.
        complete("encoded stays encoded",
                 "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n" + host + "\r\n",
                 "/%2e%2e/%2e%2e/etc/passwd");
        complete("head", "HEAD /state.json HTTP/1.1\r\nHost: x\r\nAccept: */*\r\n\r\n",
                 "/state.json");
        complete("empty value, tab, other script",
                 "GET / HTTP/1.1\r\n" + host +
                     "X-A:\r\nX-B:\tb c\r\nX-C: Gr\xc3\xbc\xc3\x9f\r\n\r\n",
                 "/");
        complete("content length 0, spaced",
                 "GET / HTTP/1.1\r\n" + host + "Content-Length:  0 \r\n\r\n", "/");
        // The verdict belongs to the first head alone; the start of another request behind it
        // changes neither result nor path.
        complete("bytes after the head", "GET / HTTP/1.1\r\n" + host + "\r\nGET /x", "/");
        incomplete("half a head", "GET / HTTP/1.1\r\nHo");
        incomplete("nothing yet", QByteArray());
        // A carriage return at the end of the input may still get its line feed, so it has to
        // wait. Followed by another byte, as in "carriage return alone" below, it is refused.
        incomplete("a line's carriage return", "GET / HTTP/1.1\r");

        // The length is given because the last byte is a NUL, where a plain C string would end.
        refused("binary at once", QByteArray("\x16\x03\x01\x02\x00", 5), 400);
        refused("lower-case method", "get / HTTP/1.1\r\n" + host + "\r\n", 400);
        // Two bytes with no line end are enough for a refusal: the reader does not wait for the
        // whole line.
        refused("lower-case method, in pieces", "ge", 400);
        refused("no method", " / HTTP/1.1\r\n", 400);
        refused("no host in 1.1", "GET / HTTP/1.1\r\n\r\n", 400);
        refused("two hosts", "GET / HTTP/1.1\r\n" + host + host + "\r\n", 400);
        refused("absolute target", "GET http://a/ HTTP/1.1\r\n" + host + "\r\n", 400);
        refused("no target", "GET  HTTP/1.1\r\n", 400);
        refused("fragment", "GET /#x HTTP/1.1\r\n", 400);
        refused("bare line feed after the request line", "GET / HTTP/1.1\nHost: a\r\n\r\n", 400);
        refused("bare line feeds only", "GET / HTTP/1.1\nHost: a\n\n", 400);
        refused("bare line feed after a field", "GET / HTTP/1.1\r\nHost: a\n\r\n", 400);
        refused("bare line feed ending the head", "GET / HTTP/1.1\r\nHost: a\r\n\n", 400);
        refused("carriage return alone", "GET / HTTP/1.1\r\nHost: a\rX: b\r\n\r\n", 400);
        refused("folded header", "GET / HTTP/1.1\r\n" + host + " folded\r\n\r\n", 400);
        refused("space before colon", "GET / HTTP/1.1\r\n" + host + "X : y\r\n\r\n", 400);
        refused("no colon", "GET / HTTP/1.1\r\n" + host + "X\r\n\r\n", 400);
        refused("nul in header", "GET / HTTP/1.1\r\n" + host + QByteArray("X: \0\r\n\r\n", 7), 400);
        refused("delete in header", "GET / HTTP/1.1\r\n" + host + "X: \x7f\r\n\r\n", 400);
        refused("extra spaces", "GET  / HTTP/1.1\r\n" + host + "\r\n", 400);
        refused("space after the version", "GET / HTTP/1.1 \r\n" + host + "\r\n", 400);
        refused("version not a number", "GET / HTTP/x.1\r\n", 400);
        // A well-formed method that is not served gets 405, while one in lower case above is
        // malformed and gets 400.
        refused("post", "POST / HTTP/1.1\r\n" + host + "\r\n", 405);
        refused("unknown method", "BREW / HTTP/1.1\r\n" + host + "\r\n", 405);
        refused("body", "GET / HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nabcde", 413);
        refused("chunked", "GET / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n", 413);
        // Malformed lengths are 400, unlike the well-formed 5 above, which announces a body and
        // gets 413. Even "00" is refused, though its value is zero.
        for (const char* odd : {"-1", "+0", "00", "01", "0x0", "1 0", "0,0", ""})
            refused(qPrintable(QStringLiteral("content length '%1'").arg(QLatin1String(odd))),
                    "GET / HTTP/1.1\r\n" + host + "Content-Length: " + odd + "\r\n\r\n", 400);
        refused("http/2", "GET / HTTP/2.0\r\n" + host + "\r\n", 505);
        refused("http/1.2", "GET / HTTP/1.2\r\n" + host + "\r\n", 505);
        refused("http/0.9", "GET / HTTP/0.9\r\n", 505);
        // Neither this line nor the header below is ever ended, so the limits must act while bytes
        // are still coming in.
        refused("long target", "GET /" + QByteArray(2000, 'a'), 414);
        refused("huge header", "GET / HTTP/1.1\r\n" + host + "Cookie: " + QByteArray(9000, 'c'),
                431);

        // Every limit at its edge: the last value taken and the first refused.
        const QByteArray end = " HTTP/1.1\r\n" + host + "\r\n";
        // "GET /" is 5 bytes and " HTTP/1.1" is 9, which makes the 14; the line end is not
        // counted. 1010 letters give 1024, and 1011 in the next row give 1025.
        const QByteArray line1024 = "GET /" + QByteArray(1024 - 14, 'a') + " HTTP/1.1";
        QCOMPARE(line1024.size(), 1024);
        complete("request line of 1024", line1024 + "\r\n" + host + "\r\n",
                 qPrintable("/" + QByteArray(1024 - 14, 'a')));
        refused("request line of 1025", "GET /" + QByteArray(1024 - 13, 'a') + end, 414);
        // Host is the first field and the loop adds X-2 to X-32, so there are 32.
        QByteArray fields = "GET / HTTP/1.1\r\n" + host;
        for (int i = 2; i <= 32; ++i)
            fields += "X-" + QByteArray::number(i) + ": 1\r\n";
        complete("32 fields", fields + "\r\n", "/");
        refused("33 fields", fields + "X-33: 1\r\n\r\n", 431);
        // The first byte of a 33rd field is already too much; its name need not be finished.
        refused("33 fields, unended", fields + "X", 431);
        const QByteArray start = "GET / HTTP/1.1\r\n" + host + "Cookie: ";
        // The limit counts the whole head with its closing blank line, hence the 4. The start is
        // 46 bytes, so 8142 letters make 8192, and one more makes 8193.
        const QByteArray head8192 = start + QByteArray(8192 - start.size() - 4, 'c') + "\r\n\r\n";
        QCOMPARE(head8192.size(), 8192);
        complete("head of 8192", head8192, "/");
        refused("head of 8193", start + QByteArray(8192 - start.size() - 3, 'c') + "\r\n\r\n", 431);
    }

    // Each row gives the same verdict whole, byte by byte and cut in two at
    // every point: the reader never looks at a byte twice or at where the
    // pieces end.
    void read() {
        QFETCH(QByteArray, bytes);
        QFETCH(Result, result);
        QFETCH(int, status);
        QFETCH(QByteArray, path);
        // Every piece is fed even after a verdict, and only the last result is compared, so a
        // reader that forgot its verdict would fail here.
        const auto check = [&](const QList<QByteArrayView>& pieces, const QString& how) {
            HttpRequestReader reader;
            // The empty row has no single bytes, so the loop does not run and this value is the
            // result.
            Result got = Result::Incomplete;
            for (const QByteArrayView piece : pieces)
                got = reader.read(piece);
            const QByteArray where = how.toUtf8();
            QVERIFY2(got == result, where.constData());
            // The status counts only for a refusal, and the path below only for a complete
            // request.
            QVERIFY2(got != Result::Refused || reader.status() == status, where.constData());
            QVERIFY2(got != Result::Complete || reader.request().path == path, where.constData());
        };
        check({bytes}, QStringLiteral("whole"));
        // These are views into bytes, which must stay unchanged while they are in use.
        QList<QByteArrayView> single;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            single.append(QByteArrayView(bytes).sliced(i, 1));
        check(single, QStringLiteral("byte by byte"));
        // Both ends are included, so one piece is empty at the first and last cut. The 15 bytes of
        // "GET / HTTP/1.1\r" give 16 cuts, from 0 and 15 to 15 and 0.
        for (qsizetype at = 0; at <= bytes.size(); ++at)
            check({QByteArrayView(bytes).first(at), QByteArrayView(bytes).sliced(at)},
                  QStringLiteral("cut at %1").arg(at));
    }

    // No prefix of a request is refused, and the verdict, once given, stands
    // whatever follows.
    void prefixesWait() {
        const QByteArray whole = "HEAD /state.json HTTP/1.1\r\nHost: x\r\nAccept: */*\r\n\r\n";
        // The longest prefix lacks only the final line feed and must still wait.
        for (int n = 0; n < whole.size(); ++n) {
            HttpRequestReader reader;
            QCOMPARE(reader.read(whole.left(n)), Result::Incomplete);
        }
        HttpRequestReader reader;
        QCOMPARE(reader.read(whole), Result::Complete);
        QVERIFY(reader.request().head);
        // A control byte would spoil a head, but after the end it must leave both the verdict and
        // the path as they were.
        QCOMPARE(reader.read("\x01garbage"), Result::Complete);
        QCOMPARE(reader.request().path, QByteArray("/state.json"));
    }
};

// The slots only hand bytes to a reader, so no application object is created; a test that needs an
// event loop needs another main macro.
QTEST_APPLESS_MAIN(TestHttpRequest)
#include "tst_http_request.moc"
