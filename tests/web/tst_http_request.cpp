// The request reader takes what a browser sends and refuses everything else
// with the right status, however the bytes are cut or bent.

#include "web/HttpRequest.h"

#include <QTest>

using glimdora::web::HttpRequest;
using glimdora::web::HttpRequestReader;
using Result = HttpRequestReader::Result;

Q_DECLARE_METATYPE(HttpRequestReader::Result)

class TestHttpRequest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Result>("result");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("path");
        const QByteArray host = "Host: 127.0.0.1:8080\r\n";
        QTest::newRow("browser") << ("GET / HTTP/1.1\r\n" + host +
                                     "User-Agent: x\r\nAccept: */*\r\n\r\n")
                                 << Result::Complete << 0 << QByteArray("/");
        QTest::newRow("query dropped") << ("GET /state.json?x=1 HTTP/1.1\r\n" + host + "\r\n")
                                       << Result::Complete << 0 << QByteArray("/state.json");
        QTest::newRow("1.0 without host") << QByteArray("GET /overlay HTTP/1.0\r\n\r\n")
                                          << Result::Complete << 0 << QByteArray("/overlay");
        QTest::newRow("encoded stays encoded")
            << ("GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n" + host + "\r\n") << Result::Complete
            << 0 << QByteArray("/%2e%2e/%2e%2e/etc/passwd");
        QTest::newRow("half a head")
            << QByteArray("GET / HTTP/1.1\r\nHo") << Result::Incomplete << 0 << QByteArray();
        QTest::newRow("nothing yet") << QByteArray() << Result::Incomplete << 0 << QByteArray();
        QTest::newRow("binary at once")
            << QByteArray("\x16\x03\x01\x02\x00", 5) << Result::Refused << 400 << QByteArray();
        QTest::newRow("lower-case method")
            << QByteArray("get / HTTP/1.1\r\n") << Result::Refused << 400 << QByteArray();
        QTest::newRow("no host in 1.1")
            << QByteArray("GET / HTTP/1.1\r\n\r\n") << Result::Refused << 400 << QByteArray();
        QTest::newRow("two hosts") << ("GET / HTTP/1.1\r\n" + host + host + "\r\n")
                                   << Result::Refused << 400 << QByteArray();
        QTest::newRow("absolute target") << ("GET http://a/ HTTP/1.1\r\n" + host + "\r\n")
                                         << Result::Refused << 400 << QByteArray();
        QTest::newRow("bare line feed") << QByteArray("GET / HTTP/1.1\nHost: a\r\n\r\n")
                                        << Result::Refused << 400 << QByteArray();
        QTest::newRow("folded header") << ("GET / HTTP/1.1\r\n" + host + " folded\r\n\r\n")
                                       << Result::Refused << 400 << QByteArray();
        QTest::newRow("space before colon") << ("GET / HTTP/1.1\r\n" + host + "X : y\r\n\r\n")
                                            << Result::Refused << 400 << QByteArray();
        QTest::newRow("nul in header")
            << ("GET / HTTP/1.1\r\n" + host + QByteArray("X: \0\r\n\r\n", 7)) << Result::Refused
            << 400 << QByteArray();
        QTest::newRow("extra spaces")
            << ("GET  / HTTP/1.1\r\n" + host + "\r\n") << Result::Refused << 400 << QByteArray();
        QTest::newRow("post") << ("POST / HTTP/1.1\r\n" + host + "\r\n") << Result::Refused << 405
                              << QByteArray();
        QTest::newRow("body") << ("GET / HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nabcde")
                              << Result::Refused << 413 << QByteArray();
        QTest::newRow("chunked") << ("GET / HTTP/1.1\r\n" + host +
                                     "Transfer-Encoding: chunked\r\n\r\n")
                                 << Result::Refused << 413 << QByteArray();
        QTest::newRow("http/2") << ("GET / HTTP/2.0\r\n" + host + "\r\n") << Result::Refused << 505
                                << QByteArray();
        QTest::newRow("long target")
            << ("GET /" + QByteArray(2000, 'a')) << Result::Refused << 414 << QByteArray();
        QByteArray many = "GET / HTTP/1.1\r\n" + host;
        for (int i = 0; i < 40; ++i)
            many += "X-" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("many headers") << many << Result::Refused << 431 << QByteArray();
        QTest::newRow("many headers, ended") << many + "\r\n"
                                             << Result::Refused << 431 << QByteArray();
        QTest::newRow("huge header")
            << ("GET / HTTP/1.1\r\n" + host + "Cookie: " + QByteArray(9000, 'c')) << Result::Refused
            << 431 << QByteArray();
    }
    void read() {
        QFETCH(QByteArray, bytes);
        QFETCH(Result, result);
        QFETCH(int, status);
        QFETCH(QByteArray, path);
        HttpRequestReader reader;
        HttpRequest request;
        int got = 0;
        QCOMPARE(reader.read(bytes, &request, &got), result);
        QCOMPARE(got, status);
        if (result == Result::Complete)
            QCOMPARE(request.path, path);
    }

    // A request that arrives one byte at a time is read once it is whole,
    // and no prefix of it is refused.
    void bytewise() {
        const QByteArray whole = "HEAD /state.json HTTP/1.1\r\nHost: x\r\nAccept: */*\r\n\r\n";
        HttpRequestReader reader;
        for (int n = 0; n < whole.size(); ++n) {
            HttpRequest request;
            int status = 0;
            QCOMPARE(reader.read(whole.left(n), &request, &status), Result::Incomplete);
        }
        HttpRequest request;
        int status = 0;
        QCOMPARE(reader.read(whole, &request, &status), Result::Complete);
        QVERIFY(request.head);
        QCOMPARE(request.path, QByteArray("/state.json"));
    }
};

QTEST_APPLESS_MAIN(TestHttpRequest)
#include "tst_http_request.moc"
