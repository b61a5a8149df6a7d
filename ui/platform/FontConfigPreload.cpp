#include "ui/platform/FontConfigPreload.h"

#ifdef GLIMDORA_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace glimdora::platform {

FontConfigPreload::FontConfigPreload() {
#ifdef GLIMDORA_HAS_FONTCONFIG
    reader_ = std::jthread([] { FcInit(); });
#endif
}

void FontConfigPreload::wait() {
    if (reader_.joinable())
        reader_.join();
}

} // namespace glimdora::platform
