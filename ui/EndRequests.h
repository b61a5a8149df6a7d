#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace glimdora {

namespace platform {
class SessionEndFilter;
}

// The ways the system tells the program to end other than its window's
// close box: a termination signal (SIGTERM at a shutdown or from kill,
// SIGINT, SIGHUP when the terminal goes) and the end of the desktop
// session. Each is handed on as a call of `end` on the GUI thread, which
// closes the main window as the close box does, so the settings are
// stored whatever was open at the time. Only one may exist at a time;
// destroying it gives the signals back their former handling.
class EndRequests : public QObject {
    Q_OBJECT
public:
    explicit EndRequests(std::function<void()> end, QObject* parent = nullptr);
    ~EndRequests() override;

private:
    void request();

    std::function<void()> end_;
#ifdef Q_OS_WIN
    std::unique_ptr<platform::SessionEndFilter> sessionEnd_;
#endif
};

} // namespace glimdora
