#include "settings/SettingsStore.h"

namespace glimdora {

std::unique_ptr<QSettings> openSettingsStore(const QString& key) {
#ifdef Q_OS_WIN
    auto store = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + key,
                                             QSettings::NativeFormat);
#else
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, key);
#endif
    // A system-wide file of the same name must not stand in for the user's.
    store->setFallbacksEnabled(false);
    return store;
}

} // namespace glimdora
