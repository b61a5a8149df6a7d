#include "ui/web/QrCode.h"

#include <QPainter>

#include <qrcodegen.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace glimdora {

namespace {

using qrcodegen::QrCode;
using qrcodegen::QrSegment;

std::optional<QrCode> encode(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::vector<QrSegment> segments{
        QrSegment::makeBytes(std::vector<std::uint8_t>(utf8.begin(), utf8.end()))};
    // Level M as it stands, not raised where the version would have room
    // for more: one code for an address, on every system.
    try {
        return QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM, QrCode::MIN_VERSION,
                                      QrCode::MAX_VERSION, -1, false);
    } catch (const qrcodegen::data_too_long&) {
        return std::nullopt;
    }
}

} // namespace

QImage qrCodeImage(const QString& text, int size) {
    const std::optional<QrCode> code = encode(text);
    if (!code)
        return {};
    constexpr int kQuiet = 4; // modules of white around the code, as readers need
    const int width = code->getSize();
    const int modules = width + 2 * kQuiet;
    QImage image(modules * size, modules * size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (code->getModule(x, y))
                p.fillRect((x + kQuiet) * size, (y + kQuiet) * size, size, size, Qt::black);
    p.end();
    return image;
}

} // namespace glimdora
