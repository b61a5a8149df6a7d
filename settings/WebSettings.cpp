/*
 * Keeps the web switch and port as two entries checked one by one, with load() and save() opening
 * the store around read() and write().
 */
#include "settings/WebSettings.h"

#include "settings/SettingsStore.h"
#include "settings/StoredWhole.h"

#include <QSettings>

#include <memory>
#include <optional>

namespace glimdora {

namespace {

const QString kWeb = QStringLiteral("Web");
const QString kWebPort = QStringLiteral("WebPort");

} // namespace

WebSettings WebSettings::read(const QSettings& store) {
    WebSettings s;
    // Presence counts even when the value is unusable: a WebPort of 70000 sets stored, yet port
    // stays 8080.
    s.stored = store.contains(kWeb) || store.contains(kWebPort);
    const std::optional<int> web = readStoredWhole(store, kWeb, WholeAsText::Read);
    if (web && (*web == 0 || *web == 1))
        s.on = *web == 1;
    const std::optional<int> port = readStoredWhole(store, kWebPort, WholeAsText::Read);
    if (port && *port >= 1 && *port <= 65535)
        s.port = *port;
    return s;
}

void WebSettings::write(QSettings& store) const {
    store.setValue(kWeb, int(on));
    store.setValue(kWebPort, port);
}

WebSettings WebSettings::load(const QString& key) {
    const std::unique_ptr<QSettings> store = openSettingsStore(key);
    return read(*store);
}

bool WebSettings::save(const QString& key) const {
    const std::unique_ptr<QSettings> store = openSettingsStore(key);
    write(*store);
    // QSettings may delay its writes, so the status is asked for after sync(), when a failed write
    // has shown itself.
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace glimdora
