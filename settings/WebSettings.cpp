#include "settings/WebSettings.h"

#include "settings/StoredWhole.h"

#include <QSettings>

#include <optional>

namespace glimdora {

namespace {

const QString kWeb = QStringLiteral("Web");
const QString kWebPort = QStringLiteral("WebPort");

} // namespace

WebSettings WebSettings::load(const QString& key) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, key);
    store.setFallbacksEnabled(false);
    WebSettings s;
    s.stored = store.contains(kWeb) || store.contains(kWebPort);
    const std::optional<int> web = readStoredWhole(store, kWeb, WholeAsText::Read);
    if (web && (*web == 0 || *web == 1))
        s.on = *web == 1;
    const std::optional<int> port = readStoredWhole(store, kWebPort, WholeAsText::Read);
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
