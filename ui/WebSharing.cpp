#include "ui/WebSharing.h"

#include "engine/SnapshotSource.h"
#include "web/WebServer.h"

#include <QNetworkInterface>

namespace glimdora {

namespace {
QHostAddress& listenAddress() {
    static QHostAddress address(QHostAddress::Any);
    return address;
}
} // namespace

void TWebSharing::setListenAddress(const QHostAddress& address) {
    listenAddress() = address;
}

TWebSharing::TWebSharing(SnapshotSource& source, const QString& settingsKey, QObject* parent)
    : QObject(parent), key_(settingsKey), address_(listenAddress()),
      settings_(WebSettings::load(settingsKey)), server_(new web::WebServer(source, this)) {
    connect(server_, &web::WebServer::listeningChanged, this, &TWebSharing::stateChanged);
    if (settings_.on)
        start();
}

TWebSharing::~TWebSharing() = default;

bool TWebSharing::isOn() const {
    return server_->isListening();
}

bool TWebSharing::start() {
    QAbstractSocket::SocketError why = QAbstractSocket::UnknownSocketError;
    if (server_->start(address_, quint16(settings_.port), &why)) {
        error_.clear();
        return true;
    }
    const QString port = QString::number(settings_.port);
    switch (why) {
    case QAbstractSocket::AddressInUseError:
        error_ = QStringLiteral("Port %1 ist schon belegt. Die Anzeige im Netzwerk bleibt aus.")
                     .arg(port);
        break;
    case QAbstractSocket::SocketAccessError:
        error_ = QStringLiteral("Port %1 darf nicht benutzt werden. Die Anzeige im Netzwerk "
                                "bleibt aus.")
                     .arg(port);
        break;
    default:
        error_ = QStringLiteral("Port %1 lässt sich nicht öffnen. Die Anzeige im Netzwerk "
                                "bleibt aus.")
                     .arg(port);
        break;
    }
    Q_EMIT failed(error_);
    Q_EMIT stateChanged();
    return false;
}

bool TWebSharing::setOn(bool on) {
    settings_.on = on;
    settings_.stored = true;
    bool ok = true;
    if (!on) {
        error_.clear();
        server_->stop();
    } else if (!server_->isListening()) {
        ok = start();
    }
    saveSettings();
    return ok;
}

QStringList TWebSharing::addresses() const {
    QStringList list;
    const QString port = QString::number(server_->isListening() ? server_->port() : settings_.port);
    QString loopback;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const QString url = QStringLiteral("http://%1:%2/").arg(a.toString(), port);
            if (a.isLoopback())
                loopback = url;
            else
                list.append(url);
            break; // one per interface
        }
    }
    // Without a network the page still opens on this machine.
    if (list.isEmpty() && !loopback.isEmpty())
        list.append(loopback);
    return list;
}

void TWebSharing::stopForExit() {
    server_->stop();
}

void TWebSharing::saveSettings() const {
    // Nothing is added to the store until the operator has used the switch.
    if (settings_.stored)
        settings_.save(key_);
}

} // namespace glimdora
