#include "journal/JournalWriter.h"

#include "journal/JournalFile.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace glimdora {

JournalWriter::JournalWriter(JournalFile& file, Failure failure)
    : file_(file), failure_(std::move(failure)), thread_([this] { run(); }) {}

JournalWriter::~JournalWriter() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JournalWriter::write(QByteArray bytes) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(bytes);
    }
    wake_.notify_one();
}

void JournalWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void JournalWriter::run() {
#ifdef __linux__
    // Woken for a write, a normal thread may push the clock's thread off
    // its core for the time of the write; a batch thread waits for its turn.
    const sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || ending_; });
        if (!waiting_)
            return; // ending, with nothing left to write
        const QByteArray bytes = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        QString error;
        if (!file_.write(bytes, &error) && failure_)
            failure_(error);
        lock.lock();
        writing_ = false;
        if (!waiting_)
            idle_.notify_all();
    }
}

} // namespace glimdora
