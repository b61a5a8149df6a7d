#include "settings/Settings.h"

namespace glimdora {

void Settings::Load(const SettingsTarget&) const {}

bool Settings::Save(const SettingsTarget&, QString*) const {
    return true;
}

} // namespace glimdora
