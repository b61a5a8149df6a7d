// Renders the application icon (glimdora::drawings::appIcon) for the
// desktop and for the Windows executable, and the pictures the program
// shows from its start for the program itself:
//
//   render-icons OUTDIR ID ICOFILE SIZE...
//   render-icons --pictures CPPFILE
//
// The first writes OUTDIR/SIZExSIZE/apps/ID.png for every SIZE (the layout
// of an icon theme's folder) and ICOFILE with the same sizes; the second
// the pixels of every drawing in drawings::kept() as C++ arrays
// (ui/KeptPictures.h). Run at build time, so the PNGs, the .ico and the
// program's pictures always show the drawing the program itself holds.

#include "pictures/Drawings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <cstdio>

namespace {

struct Entry {
    int size;
    QByteArray data;
};

void put16(QByteArray& out, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// The classic icon image: a 32-bit BGRA bitmap, bottom-up, with an empty
// AND mask; every Windows version and resource tool reads it.
QByteArray dib(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int n = argb.width();
    const int maskStride = ((n + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);    // BITMAPINFOHEADER
    put32(out, n);     // width
    put32(out, 2 * n); // height of the colour and the mask rows together
    put16(out, 1);     // planes
    put16(out, 32);    // bits per pixel
    put32(out, 0);     // BI_RGB
    put32(out, static_cast<quint32>(n * n * 4 + n * maskStride));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = n - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < n; ++x)
            put32(out, row[x]); // 0xAARRGGBB stored little-endian is B, G, R, A
    }
    out.append(QByteArray(n * maskStride, '\0'));
    return out;
}

QByteArray png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// An .ico file: the 256-pixel image as PNG (as Windows expects at that
// size), the smaller ones as bitmaps.
QByteArray ico(const QList<Entry>& entries) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, static_cast<quint16>(entries.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(entries.size());
    for (const Entry& e : entries) {
        out.append(static_cast<char>(e.size >= 256 ? 0 : e.size));
        out.append(static_cast<char>(e.size >= 256 ? 0 : e.size));
        out.append('\0'); // no palette
        out.append('\0');
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, static_cast<quint32>(e.data.size()));
        put32(out, offset);
        offset += static_cast<quint32>(e.data.size());
    }
    for (const Entry& e : entries)
        out.append(e.data);
    return out;
}

bool write(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "render-icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The pixels as 0xAARRGGBB words, so that the program reads them in its
// own byte order whatever the builder's.
QByteArray keptPictures() {
    QByteArray out = "// Written by glimdora-render-icons --pictures: the program's pictures\n"
                     "// as the build drew them (pictures/Drawings.cpp).\n"
                     "#include \"ui/KeptPictures.h\"\n\n"
                     "#include \"pictures/Drawings.h\"\n\n"
                     "namespace glimdora {\n\nnamespace {\n";
    const auto& drawings = glimdora::drawings::kept();
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const QImage image = drawings[i].draw(drawings[i].size);
        out += "const quint32 pixels" + QByteArray::number(qulonglong(i)) + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            out += "\n   ";
            for (int x = 0; x < image.width(); ++x)
                out += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
        }
        out += "\n};\n";
    }
    out += "} // namespace\n\nconst KeptPicture kKeptPictures[] = {\n";
    for (std::size_t i = 0; i < drawings.size(); ++i)
        out += "    {&drawings::" + QByteArray(drawings[i].name) + ", " +
               QByteArray::number(drawings[i].size) + ", pixels" +
               QByteArray::number(qulonglong(i)) + "},\n";
    out += "};\n\nconst std::size_t kKeptPictureCount = " +
           QByteArray::number(qulonglong(drawings.size())) + ";\n\n} // namespace glimdora\n";
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--pictures")
        return write(QString::fromLocal8Bit(argv[2]), keptPictures()) ? 0 : 1;
    if (argc < 5) {
        std::fprintf(stderr, "usage: render-icons OUTDIR ID ICOFILE SIZE...\n"
                             "       render-icons --pictures CPPFILE\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);
    const QString icoFile = QString::fromLocal8Bit(argv[3]);

    QList<Entry> entries;
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 256) {
            std::fprintf(stderr, "render-icons: bad size %s\n", argv[i]);
            return 2;
        }
        const QImage image = glimdora::drawings::appIcon(size);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        const QByteArray pngData = png(image);
        if (!QDir().mkpath(dir) || !write(dir + u'/' + id + QStringLiteral(".png"), pngData))
            return 1;
        entries.append({size, size >= 256 ? pngData : dib(image)});
    }
    return write(icoFile, ico(entries)) ? 0 : 1;
}
