#include "ui/web/QrCode.h"

#include <QPainter>

#ifdef GLIMDORA_QRENCODE
#include <qrencode.h>
#endif

namespace glimdora {

QImage qrCodeImage(const QString& text, int size) {
#ifdef GLIMDORA_QRENCODE
    const QByteArray utf8 = text.toUtf8();
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    constexpr int kQuiet = 4; // modules of white around the code, as readers need
    const int modules = code->width + 2 * kQuiet;
    QImage image(modules * size, modules * size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + kQuiet) * size, (y + kQuiet) * size, size, size, Qt::black);
    p.end();
    QRcode_free(code);
    return image;
#else
    Q_UNUSED(text);
    Q_UNUSED(size);
    return {};
#endif
}

} // namespace glimdora
