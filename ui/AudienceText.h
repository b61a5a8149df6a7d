#pragma once

#include <QLabel>

namespace glimdora {

// One text of the audience window: black behind it, its characters
// centred on their own height rather than on the font's line, so large
// digits fill their place. It repaints only when its text, colour or size
// really changes.
class AudienceText : public QLabel {
    Q_OBJECT
public:
    AudienceText(const char* name, QWidget* parent);

    void setCaption(const QString& text);
    void setColor(const QColor& color);
    // Character height in pixels.
    void setPixels(int pixels);
    void setPlace(const QRect& place);
    void setShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace glimdora
