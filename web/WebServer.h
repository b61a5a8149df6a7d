#pragma once

#include "web/HttpRequest.h"
#include "web/Pages.h"

#include <QAbstractSocket>
#include <QHash>
#include <QHostAddress>
#include <QObject>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace ctl {
class Timer;
}

namespace glimdora {
class SnapshotFeed;
}

namespace glimdora::web {

// How much the server gives any client: connections at once, bytes it
// holds for one, and how long it waits for one. Page loads and live channels
// have slots of their own, and one address may take only a few of each, so
// that no client, however it behaves, keeps the board from another address.
struct ServerLimits {
    RequestLimits request;
    int pages = 32;                 // requests being read or answered at once; the next is told 503
    int streams = 64;               // live channels at once; the next is told 503
    int pagesPerAddress = 8;        // of those, from one address (a browser opens up to six)
    int streamsPerAddress = 8;      // a browser needs one for each page it shows
    int refusals = 64;              // 503 answers on their way out at once; more are cut
    int backlog = 1024;             // connections the system holds until they are taken
    qint64 unsentBytes = 64 * 1024; // a client that lets more pile up is dropped
    int requestMs = 5000;           // for the whole request head after connecting; then 408
    int stalledMs = 20000;          // unsent bytes that do not move for this long
    int heartbeatMs = 15000;        // a comment on a quiet live channel
    int sweepMs = 1000;             // how often the times above are checked
};

// A small read-only web server for the scoreboard pages, on the event loop
// of the thread it lives on: every socket is non-blocking, what a client has
// not yet taken is bounded, and a client that stalls is dropped, so no
// client holds up the program or the others. Each answer closes its
// connection, except the live channel (server-sent events), which gets the
// whole state at once and again at each change of the match. Nothing a
// client sends changes anything but its own connection.
class WebServer : public QObject {
    Q_OBJECT
public:
    WebServer(SnapshotFeed& source, QObject* parent, ServerLimits limits = {});
    ~WebServer() override;

    // Listens on the address and port; false with the reason when it cannot.
    bool start(const QHostAddress& address, quint16 port,
               QAbstractSocket::SocketError* error = nullptr);
    // Stops listening and closes every connection.
    void stop();

    bool isListening() const { return listener_ != nullptr; }
    quint16 port() const;
    // Connections open now (served and refused), and among them the
    // requests being read or answered and the live channels.
    int connectionCount() const { return int(connections_.size()); }
    int pageCount() const;
    int streamCount() const;

    // The game's report as JSON, served as /report.json (404 without it).
    // The server knows it only as bytes: the record is not its layer.
    void setReport(std::function<QByteArray()> reportJson) { report_ = std::move(reportJson); }

Q_SIGNALS:
    void listeningChanged(bool listening);

private:
    enum class Kind { Reading, Answered, Stream, Refused };
    struct Connection {
        Kind kind = Kind::Reading;
        QHostAddress peer;
        HttpRequestReader reader;
        qint64 acceptedMs = 0;
        qint64 progressMs = 0; // unsent bytes last moved (or were none)
        qint64 sentMs = 0;     // last thing sent
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, Connection& c, const QByteArray& bytes);
    void route(QTcpSocket* socket, Connection& c, const HttpRequest& request);
    void broadcast();
    void sweep();
    void drop(QTcpSocket* socket);
    void forget(QTcpSocket* socket);
    void sendTo(QTcpSocket* socket, Connection& c, const QByteArray& bytes);
    int count(Kind kind) const;
    int count(Kind kind, const QHostAddress& peer) const;
    void refuse(QTcpSocket* socket, Connection& c);
    void updateSweep();

    SnapshotFeed& source_;
    ServerLimits limits_;
    std::function<QByteArray()> report_;
    Pages pages_;
    QTcpServer* listener_ = nullptr;
    ctl::Timer* sweep_;
    QHash<QTcpSocket*, Connection> connections_;
};

} // namespace glimdora::web
