#pragma once

#include <QImage>
#include <QString>

namespace glimdora {

// The text as a QR code, black on white with the quiet zone around it, each
// module size × size pixels. Null when it cannot be made (built without
// libqrencode, or the text too long).
QImage qrCodeImage(const QString& text, int size);

} // namespace glimdora
