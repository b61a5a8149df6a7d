/*
 * Turns a stored value into a whole number by the type it comes back as, so a wrong type gives
 * nothing rather than a zero.
 */
#include "settings/StoredWhole.h"

#include "settings/SettingsStore.h"

#include <QSettings>

namespace glimdora {

std::optional<int> readStoredWhole(const QSettings& store, const QString& name, WholeAsText text) {
    const QVariant v = store.value(name);
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    const bool textIsRead = text == WholeAsText::Read || kFileStore;
    if (textIsRead && v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text such as "12a" or "2147483648" fails here.
        const int n = v.toString().toInt(&ok, 10);
        if (ok)
            return n;
    }
    return std::nullopt;
}

} // namespace glimdora
