#include "controls/Button.h"

#include "controls/ImageList.h"

#include <QKeyEvent>

namespace ctl {

Button::Button(QWidget* parent) : Button(QString(), parent) {}

Button::Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT activated(this); });
}

void Button::clickInCode() {
    Q_EMIT activated(this);
}

void Button::setFocusKind(FocusKind kind) {
    switch (kind) {
    case FocusKind::Normal:
        setFocusPolicy(Qt::StrongFocus);
        break;
    case FocusKind::SkippedByTab:
        setFocusPolicy(Qt::ClickFocus);
        break;
    case FocusKind::Never:
        setFocusPolicy(Qt::NoFocus);
        break;
    }
}

void Button::drawGlyph(const ImageList* list, int index) {
    setIcon(QIcon());
    glyph_ = list ? index : -1;
    if (list && index >= 0) {
        setIcon(QIcon(list->image(index)));
        setIconSize(list->size());
    }
}

void Button::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace ctl
