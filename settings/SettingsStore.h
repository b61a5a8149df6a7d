#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace glimdora {

// Whether the store is a text file (elsewhere) rather than the registry
// (Windows), where values have types of their own.
#ifdef Q_OS_WIN
inline constexpr bool kFileStore = false;
#else
inline constexpr bool kFileStore = true;
#endif

// The user's own store for KEY: on Windows the registry key
// HKEY_CURRENT_USER\Software\KEY itself (named as an organisation, Qt would
// use a subkey of it), elsewhere the file KEY.conf in the user's settings
// folder. Never a system-wide store of the same name.
std::unique_ptr<QSettings> openSettingsStore(const QString& key);

} // namespace glimdora
