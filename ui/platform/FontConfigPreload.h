#pragma once

#include <thread>

namespace glimdora::platform {

// Reads the system's font configuration (fontconfig's files and its font
// caches, 5 to 7 ms) on a thread of its own while Qt loads its platform
// plugin and connects to the display, so that the first font the window
// asks for does not wait for all of it. Made before the QApplication;
// where the build has no fontconfig (Windows) it does nothing.
class FontConfigPreload {
public:
    FontConfigPreload();

    // Waits until the configuration is read. Called before the first font
    // is asked for: fontconfig does not wait for a reading under way, it
    // starts a second one, and on a processor kept busy by other programs
    // the reader may not be done yet.
    void wait();

private:
    std::jthread reader_; // joined at the latest when destroyed
};

} // namespace glimdora::platform
