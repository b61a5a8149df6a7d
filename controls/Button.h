#pragma once

#include <QPushButton>

namespace ctl {

// A push button whose command can also be run from code. A click in code
// runs the handler with the button as sender whatever the button's enabled
// or visible state; Qt's own click() would ignore a disabled button.
// Enter on a focused button presses it, as Space does.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    Button(const QString& text, QWidget* parent);

    void clickInCode();

    // Speed buttons never take the keyboard focus; buttons skipped by Tab
    // still take it when pressed with the mouse.
    enum class FocusKind { Normal, SkippedByTab, Never };
    void setFocusKind(FocusKind kind);

    // The picture drawn on the button from an image list; -1 when cleared.
    void drawGlyph(const class ImageList* list, int index);
    int glyphIndex() const { return glyph_; }

Q_SIGNALS:
    void activated(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int glyph_ = -1;
};

} // namespace ctl
