#include "settings/WebSettings.h"

#include <QSettings>

#include <optional>

namespace glimdora {

namespace {

const QString kWeb = QStringLiteral("Web");
const QString kWebPort = QStringLiteral("WebPort");

// A whole number as the registry (an int) or the file (text) keeps it.
std::optional<int> readWhole(const QSettings& store, const QString& name) {
    const QVariant v = store.value(name);
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const int n = v.toString().toInt(&ok, 10);
        if (ok)
            return n;
    }
    return std::nullopt;
}

} // namespace

WebSettings WebSettings::load(const QString& key) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, key);
    store.setFallbacksEnabled(false);
    WebSettings s;
    s.stored = store.contains(kWeb) || store.contains(kWebPort);
    const std::optional<int> web = readWhole(store, kWeb);
    if (web && (*web == 0 || *web == 1))
        s.on = *web == 1;
    const std::optional<int> port = readWhole(store, kWebPort);
    if (port && *port >= 1 && *port <= 65535)
        s.port = *port;
    return s;
}

bool WebSettings::save(const QString& key) const {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, key);
    store.setFallbacksEnabled(false);
    store.setValue(kWeb, int(on));
    store.setValue(kWebPort, port);
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace glimdora
