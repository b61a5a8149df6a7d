#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>

namespace glimdora {

class SnapshotFeed;
struct WebSettings;
namespace web {
class WebServer;
}

// The operator's switch for serving the scoreboard to the network: starts
// and stops the web server as the stored settings or the menu say, stores
// the operator's choice, and says in German why the server could not start.
class TWebSharing : public QObject {
    Q_OBJECT
public:
    // The settings are the ones read for this run (`Web`, `WebPort`); the
    // switch keeps them up to date and stores a choice under the key at
    // once. Serving starts with start(), on the address given.
    TWebSharing(SnapshotFeed& feed, WebSettings& settings, const QString& settingsKey,
                const QHostAddress& address, QObject* parent = nullptr);
    ~TWebSharing() override;

    // Serves when the stored switch is on; a failure is told by failed().
    void start();
    bool isOn() const;
    int port() const;
    // Turns serving on or off and stores the choice; false when it could not start.
    bool setOn(bool on);
    // Why the last start failed; empty after a successful one.
    QString error() const { return error_; }
    // Addresses to open in a browser, one per network interface.
    QStringList addresses() const;

    // Stops serving without changing the stored choice (the program is closing).
    void stopForExit();

    web::WebServer& server() const { return *server_; }

Q_SIGNALS:
    void stateChanged();
    // A start failed; the text names the port and the reason.
    void failed(const QString& message);

private:
    bool listen();

    QString key_;
    QHostAddress address_;
    WebSettings& settings_;
    web::WebServer* server_;
    QString error_;
};

} // namespace glimdora
