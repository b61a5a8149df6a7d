#pragma once

#include <QApplication>

#include <functional>

namespace glimdora::bench {

// The application of a timing tool. Verbose, it prints every event that
// took over half a millisecond, with its time on the monotonic clock: a
// late measurement after no long event was held up outside the program.
// afterEvent sees each event once its receiver has handled it.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool verbose = false;
    std::function<void(QObject* receiver, QEvent::Type type)> afterEvent;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace glimdora::bench
