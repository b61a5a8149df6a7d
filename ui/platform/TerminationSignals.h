#pragma once

#include <QObject>

#include <csignal>
#include <iterator>

class QSocketNotifier;

namespace glimdora::platform {

// SIGTERM, SIGINT and SIGHUP reported on the GUI thread. The handler only
// writes a byte to a socket pair whose other end the event loop watches,
// the one thing a signal handler may safely do here. A signal ignored when
// the program started (SIGHUP under nohup) stays ignored. Only one may
// exist at a time; destroying it restores the former handlers.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received();

private:
    void drain();

    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    int readFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[std::size(kSignals)] = {};
    bool installed_[std::size(kSignals)] = {};
};

} // namespace glimdora::platform
