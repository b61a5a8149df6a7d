#include "ui/Desktop.h"

#include <QDesktopServices>

namespace glimdora {

void SystemDesktop::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

} // namespace glimdora
