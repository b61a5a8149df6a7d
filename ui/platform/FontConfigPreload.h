#pragma once

#include <thread>

namespace glimdora::platform {

// Reads the system's font configuration (fontconfig's files and its font
// caches, 5 to 7 ms) on a thread of its own while Qt loads its platform
// plugin and connects to the display, so that the first font the window
// asks for does not wait for it. Made once, before the QApplication;
// fontconfig takes whichever configuration is read first, and a second
// reader waits for none. Where the build has no fontconfig (Windows) it
// does nothing.
class FontConfigPreload {
public:
    FontConfigPreload();

private:
    std::jthread reader_;
};

} // namespace glimdora::platform
