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
    return qint64(mallinfo2().uordblks);
}
