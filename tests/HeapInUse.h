#pragma once

#include <QtGlobal>

#include <malloc.h>

// Heap figures under the address sanitizer mean nothing: its allocator
// keeps freed memory aside.
#if defined(__SANITIZE_ADDRESS__)
#define GLIMDORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMDORA_ASAN 1
#endif
#endif

// The bytes the program's heap holds in use.
inline qint64 heapInUse() {
#ifdef Q_OS_WIN
    // The C runtime's heap, block by block.
    qint64 used = 0;
    _HEAPINFO block{};
    while (_heapwalk(&block) == _HEAPOK)
        if (block._useflag == _USEDENTRY)
            used += qint64(block._size);
    return used;
#else
    return qint64(mallinfo2().uordblks);
#endif
}
