#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

namespace glimdora {

// One text of the audience window: black behind it, its characters
// centred on their own height rather than on the font's line, so large
// digits fill their place. It repaints only what really changes: a clock
// that goes from 19:59 to 19:58 repaints one digit.
class AudienceText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
public:
    AudienceText(const char* name, QWidget* parent);

    QString text() const { return text_; }
    void setCaption(const QString& text);
    void setColor(const QColor& color);
    // Character height in pixels.
    void setPixels(int pixels);
    void setPlace(const QRect& place);
    void setShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Glyphs this large are drawn as outlines on every paint; a clock's
    // digits, colon and point are few, so each is drawn once and then copied.
    bool fromGlyphs(const QString& text) const;
    const QImage& glyph(QChar c);
    int left(const QString& text) const;
    int baseline() const;

    QString text_;
    // By colour and character: the clock changes colour as it starts and stops.
    QHash<quint64, QImage> glyphs_;
};

} // namespace glimdora
