#include "ui/AudienceText.h"

#include "controls/Props.h"

#include <QFontMetrics>
#include <QPainter>

namespace glimdora {

AudienceText::AudienceText(const char* name, QWidget* parent) : QLabel(parent) {
    setObjectName(QString::fromLatin1(name));
    ctl::setBackground(this, ctl::colors::black);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AudienceText::setCaption(const QString& text) {
    if (text != this->text())
        setText(text);
}

void AudienceText::setColor(const QColor& color) {
    ctl::setFontColor(this, color); // a no-op for the same colour
}

void AudienceText::setPixels(int pixels) {
    if (font().pixelSize() == pixels)
        return;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

void AudienceText::setPlace(const QRect& place) {
    if (geometry() != place)
        setGeometry(place);
}

void AudienceText::setShown(bool shown) {
    if (isHidden() == shown)
        setVisible(shown);
}

void AudienceText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ctl::colors::black);
    const QFontMetrics metrics(font());
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, width());
    const int x = (width() - metrics.horizontalAdvance(shown)) / 2;
    // Centred on the height of a capital or a digit; text with descenders
    // (team names) lets them hang below.
    const int baseline = (height() + metrics.capHeight()) / 2;
    p.setFont(font());
    p.setPen(ctl::fontColor(this));
    p.drawText(x, baseline, shown);
}

} // namespace glimdora
