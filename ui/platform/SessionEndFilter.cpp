#include "ui/platform/SessionEndFilter.h"

#include <QByteArray>

#include <windows.h>

namespace glimdora::platform {

bool SessionEndFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_ENDSESSION && msg->wParam)
        end_();
    return false; // Qt answers the message as usual
}

} // namespace glimdora::platform
