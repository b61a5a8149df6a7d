# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, so std::thread and
# std::mutex work). Used for Qt itself (tools/windows-qt) and for Glimdora (tools/windows-build).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GLIMDORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GLIMDORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GLIMDORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GLIMDORA_MINGW}-windres)

# Headers and libraries only from the Windows side; programs (moc, rcc, uic) run on the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${GLIMDORA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config must not offer this machine's libraries (X11, xcb) for Windows.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${GLIMDORA_MINGW}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
