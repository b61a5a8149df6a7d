#include "ui/EndRequests.h"

#include <QGuiApplication>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#ifdef Q_OS_UNIX
#include "ui/platform/TerminationSignals.h"
#endif
#ifdef Q_OS_WIN
#include "ui/platform/SessionEndFilter.h"
#endif

namespace glimdora {

EndRequests::EndRequests(std::function<void()> end, QObject* parent)
    : QObject(parent), end_(std::move(end)) {
#if QT_CONFIG(sessionmanager)
    // Asked for at the end of the session (on Windows before it ends):
    // the program stores and goes, as at a click on its close box.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &EndRequests::request);
#endif
#ifdef Q_OS_UNIX
    auto* termination = new platform::TerminationSignals(this);
    connect(termination, &platform::TerminationSignals::received, this, &EndRequests::request);
#endif
#ifdef Q_OS_WIN
    sessionEnd_ = std::make_unique<platform::SessionEndFilter>([this] { request(); });
    qApp->installNativeEventFilter(sessionEnd_.get());
#endif
}

EndRequests::~EndRequests() {
#ifdef Q_OS_WIN
    qApp->removeNativeEventFilter(sessionEnd_.get());
#endif
}

void EndRequests::request() {
    // Closing an already closed window does nothing, so a second request
    // while the first is being served is harmless.
    end_();
}

} // namespace glimdora
