#pragma once

#include <QImage>
#include <QString>

namespace glimdora {

// The text as a QR code, black on white with the quiet zone around it, each
// module size × size pixels: its UTF-8 bytes in byte mode at error
// correction level M, in the smallest version that holds them. Null when
// the text is too long for any version.
QImage qrCodeImage(const QString& text, int size);

} // namespace glimdora
