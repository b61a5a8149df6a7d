#pragma once

#include "settings/WebSettings.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>

namespace glimdora {

class SnapshotSource;
namespace web {
class WebServer;
}

// The operator's switch for serving the scoreboard to the network: starts
// and stops the web server as the stored settings or the menu say, keeps
// the settings, and says in German why the server could not start.
class TWebSharing : public QObject {
    Q_OBJECT
public:
    // Reads `Web` and `WebPort` under the settings key and, with `Web` 1,
    // starts serving at once on every address of the machine (the tools
    // that test it pass the loopback address instead).
    TWebSharing(SnapshotSource& source, const QString& settingsKey, QObject* parent);

    // Where every sharing made from now on listens: all of the machine's
    // addresses, unless a tool that tests the program keeps it on loopback.
    static void setListenAddress(const QHostAddress& address);
    ~TWebSharing() override;

    bool isOn() const;
    int port() const { return settings_.port; }
    // Turns serving on or off and stores the choice; false when it could not start.
    bool setOn(bool on);
    // Why the last start failed; empty after a successful one.
    QString error() const { return error_; }
    // Addresses to open in a browser, one per network interface.
    QStringList addresses() const;

    // Stops serving without changing the stored choice (the program is closing).
    void stopForExit();
    // Writes the settings again (after the main window's own save).
    void saveSettings() const;

    web::WebServer& server() const { return *server_; }

Q_SIGNALS:
    void stateChanged();
    // A start failed; the text names the port and the reason.
    void failed(const QString& message);

private:
    bool start();

    QString key_;
    QHostAddress address_;
    WebSettings settings_;
    web::WebServer* server_;
    QString error_;
};

} // namespace glimdora
