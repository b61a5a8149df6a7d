#include "ui/InfoBox.h"

#include "generated/Version.h"
#include "ui/MessageBoxes.h"

namespace glimdora::info {

QString webAddress() {
    return QStringLiteral("https://www.eistakt.de/glimdora");
}

QString text() {
    return QStringLiteral("Glimdora " GLIMDORA_VERSION "\n"
                          "Spieluhr und Anzeigetafel für Eishockey\n\n"
                          "F5 Start, F7 Pause/Weiter, Alt+1/Alt+2 Tor, F1 Hilfe\n\n"
                          "EisTakt – %1")
        .arg(webAddress());
}

void show(MessageBoxes& messages, QWidget* parent) {
    messages.information(parent, QStringLiteral("Information"), text());
}

} // namespace glimdora::info
