#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace glimdora {

class JournalFile;

// Writes the journal's file on a thread of its own. Each write ends with a
// sync to the disk, which can take tens of milliseconds on a busy or slow
// disk; the clock's second must not wait for it. Only the newest bytes
// matter: a state handed over while an older one is still being written
// replaces any other that waits.
class JournalWriter {
public:
    // Told on the writer's thread after every write that failed.
    using Failure = std::function<void(const QString& error)>;

    JournalWriter(JournalFile& file, Failure failure);
    // Finishes what was handed over, then ends the thread.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Returns at once; the bytes are written as soon as the thread is free.
    void write(QByteArray bytes);
    // Returns once everything handed over is on the disk (or failed).
    void flush();

private:
    void run();

    JournalFile& file_;
    Failure failure_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<QByteArray> waiting_;
    bool writing_ = false;
    bool ending_ = false;
    std::thread thread_; // last: started once the rest is ready
};

} // namespace glimdora
