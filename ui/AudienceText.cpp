#include "ui/AudienceText.h"

#include "controls/ChangedText.h"
#include "controls/Props.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace glimdora {

namespace {
// A name too wide for its place is drawn this much smaller at each step.
constexpr double kRung = 0.96;
} // namespace

AudienceText::AudienceText(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    ctl::setBackground(this, ctl::colors::black);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AudienceText::setCaption(const QString& text) {
    if (text == text_)
        return;
    const QString before = text_;
    text_ = text;
    if (floor_ > 0) {
        // A name: its size follows its length.
        fit();
        update();
        return;
    }
    // Only the characters that differ, if the others keep their places.
    const auto span = fromGlyphs(before) && fromGlyphs(text) && isVisible()
                          ? ctl::changedSpan(font(), before, text)
                          : std::nullopt;
    if (!span) {
        update();
        return;
    }
    const int x = left(text);
    update(QRect(x + span->first, 0, span->second - span->first, height()));
}

void AudienceText::setColor(const QColor& color) {
    ctl::setFontColor(this, color); // a no-op for the same colour
}

void AudienceText::setPixels(int pixels) {
    wanted_ = pixels;
    fit();
}

void AudienceText::setFloorPixels(int pixels) {
    floor_ = pixels;
    fit();
}

void AudienceText::setPlace(const QRect& place) {
    if (geometry() == place)
        return;
    setGeometry(place);
    fit();
}

void AudienceText::fit() {
    int pixels = std::max(1, wanted_);
    // A hidden window's names wait for it to show: each size tried keeps a
    // font of its own in Qt's cache.
    if (floor_ > 0 && !text_.isEmpty() && isVisible()) {
        const int floor = std::min(floor_, pixels);
        // On a ladder of sizes 4% apart, so that names of every length
        // share a few sizes: the first rung whose width fits, or the floor.
        QFont f = font();
        f.setPixelSize(pixels);
        const int full = QFontMetrics(f).horizontalAdvance(text_);
        if (full > width() && width() > 0) {
            int rung = int(std::ceil(std::log(double(full) / width()) / std::log(1 / kRung)));
            for (;; ++rung) {
                pixels = std::max(floor, int(wanted_ * std::pow(kRung, rung)));
                f.setPixelSize(pixels);
                if (pixels == floor || QFontMetrics(f).horizontalAdvance(text_) <= width())
                    break;
            }
        }
    }
    if (font().pixelSize() == pixels)
        return;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

void AudienceText::showEvent(QShowEvent* event) {
    fit();
    QWidget::showEvent(event);
}

QString AudienceText::shownText() const {
    if (fromGlyphs(text_))
        return text_;
    return QFontMetrics(font()).elidedText(text_, Qt::ElideRight, width());
}

QRect AudienceText::inkRect() const {
    const QString shown = shownText();
    if (shown.isEmpty())
        return {};
    const QFontMetrics metrics(font());
    return metrics.tightBoundingRect(shown).translated(
        (width() - metrics.horizontalAdvance(shown)) / 2, baseline());
}

void AudienceText::setShown(bool shown) {
    if (isHidden() == shown)
        setVisible(shown);
}

bool AudienceText::fromGlyphs(const QString& text) const {
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char(':') && c != QLatin1Char('.'))
            return false;
    return !text.isEmpty() && QFontMetrics(font()).horizontalAdvance(text) <= width();
}

const QImage& AudienceText::glyph(QChar c) {
    const qreal ratio = devicePixelRatioF();
    if (!glyphs_.isEmpty() && glyphs_.cbegin()->devicePixelRatio() != ratio)
        glyphs_.clear(); // moved to a screen with another scale
    const QColor color = ctl::fontColor(this);
    const quint64 key = quint64(color.rgba()) << 16 | c.unicode();
    auto it = glyphs_.find(key);
    if (it != glyphs_.end())
        return *it;
    const QFontMetrics metrics(font());
    // The glyph's ink, relative to its origin on the baseline.
    const QRect ink = metrics.boundingRect(c).adjusted(-2, -2, 2, 2);
    QImage image(ink.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(font());
    p.setPen(color);
    p.drawText(-ink.x(), -ink.y(), QString(c));
    p.end();
    image.setOffset(ink.topLeft());
    return *glyphs_.insert(key, image);
}

int AudienceText::left(const QString& text) const {
    return (width() - QFontMetrics(font()).horizontalAdvance(text)) / 2;
}

int AudienceText::baseline() const {
    // Centred on the height of a capital or a digit; text with descenders
    // (team names) lets them hang below.
    return (height() + QFontMetrics(font()).capHeight()) / 2;
}

void AudienceText::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), ctl::colors::black);
    const QFontMetrics metrics(font());
    if (fromGlyphs(text_)) {
        const QPoint origin(left(text_), baseline());
        for (qsizetype i = 0; i < text_.size(); ++i) {
            const QImage& g = glyph(text_[i]);
            const QPoint at = origin + QPoint(metrics.horizontalAdvance(text_.left(i)), 0);
            const QRect place(at + g.offset(), g.deviceIndependentSize().toSize());
            if (place.intersects(event->rect()))
                p.drawImage(place.topLeft(), g);
        }
        return;
    }
    const QString shown = shownText();
    p.setFont(font());
    p.setPen(ctl::fontColor(this));
    p.drawText((width() - metrics.horizontalAdvance(shown)) / 2, baseline(), shown);
}

void AudienceText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        glyphs_.clear();
    QWidget::changeEvent(event);
}

} // namespace glimdora
