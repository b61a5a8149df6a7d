#pragma once

#include "settings/SettingsTarget.h"

#include <QString>

namespace glimdora {

// The user's settings under one key, named after the executable.
class Settings {
public:
    explicit Settings(QString key) : key_(std::move(key)) {}

    void Load(const SettingsTarget& target) const;
    // False when a value could not be stored; failedValue names it.
    bool Save(const SettingsTarget& target, QString* failedValue) const;

private:
    QString key_;
};

} // namespace glimdora
