#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace glimdora::platform {

// Windows' WM_ENDSESSION, which every top-level window receives when the
// session really ends (after the question of WM_QUERYENDSESSION, which Qt
// answers with its session manager). The process may be ended as soon as
// the message is answered, so `end` runs before that.
class SessionEndFilter : public QAbstractNativeEventFilter {
public:
    explicit SessionEndFilter(std::function<void()> end) : end_(std::move(end)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> end_;
};

} // namespace glimdora::platform
