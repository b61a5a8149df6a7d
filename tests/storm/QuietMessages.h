#pragma once

namespace glimdora::storm {

// Qt Test warns about every key event no widget took; a person's stray key
// is no news. Everything else goes to the handler installed before.
void installQuietMessages();

} // namespace glimdora::storm
