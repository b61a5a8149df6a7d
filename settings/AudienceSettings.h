#pragma once

#include "settings/AudiencePlacement.h"

class QSettings;

namespace glimdora {

// The audience window's values in the settings store, beside the ten of
// the main window. Each is read on its own: one that is missing or damaged
// keeps its default and takes none of the others with it.
namespace audience_settings {

AudiencePlacement load(const QSettings& store);
// Writes nothing while the placement is the default one (the window has
// never been used), so the store keeps exactly its ten values until then.
void save(QSettings& store, const AudiencePlacement& placement);

} // namespace audience_settings

} // namespace glimdora
