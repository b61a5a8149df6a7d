#include "controls/Label.h"

#include "controls/ChangedText.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace ctl {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption) {
    if (text() == caption)
        return;
    if (changedOnly_ && isVisible()) {
        // QLabel repaints all of itself for a new text; with updates off for
        // that moment it asks for nothing. The part to repaint is found from
        // the event loop, once the command or tick that changed the caption
        // is done: laying the texts out is no part of the tick. Until then
        // the screen shows `shown_`.
        if (!repaintQueued_) {
            repaintQueued_ = true;
            shown_ = text();
            QMetaObject::invokeMethod(this, &Label::repaintChanged, Qt::QueuedConnection);
        }
        setAttribute(Qt::WA_UpdatesDisabled, true);
        setText(caption);
        setAttribute(Qt::WA_UpdatesDisabled, false);
    } else {
        setText(caption);
    }
    Q_EMIT captionChanged();
}

void Label::repaintChanged() {
    repaintQueued_ = false;
    // A paint in the meantime drew the caption of its moment, which may be
    // neither the one before nor the one now.
    const QRegion painted = std::exchange(paintedWhileQueued_, QRegion());
    if (shown_ == text()) {
        update(painted);
        return;
    }
    const QRect part = isVisible() ? changedPart(shown_, text()) : QRect();
    if (part.isEmpty())
        update();
    else
        update(painted + part);
}

QRect Label::changedPart(const QString& before, const QString& after) {
    if (engraved_ || wordWrap() || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter)
        return {};
    const QFont f = font();
    if (carets_.text != before || carets_.positions.empty()) {
        carets_.positions = caretPositions(f, before);
        carets_.slack = changedSlack(f);
    }
    std::vector<int> now = caretPositions(f, after);
    const auto span = changedSpan(before, carets_.positions, after, now, carets_.slack);
    const int width = now.back();
    carets_.text = after;
    carets_.positions = std::move(now);
    const QRect area = contentsRect();
    if (!span || width > area.width())
        return {};
    const int x = area.x() + (area.width() - width) / 2;
    return QRect(x + span->first, area.y(), span->second - span->first, area.height()) & area;
}

void Label::changeEvent(QEvent* event) {
    // Another font lays every caption out anew.
    if (event->type() == QEvent::FontChange)
        carets_ = {};
    QLabel::changeEvent(event);
}

void Label::setOpaque(bool opaque) {
    setAutoFillBackground(opaque);
}

void Label::setEngraved(bool engraved) {
    engraved_ = engraved;
    update();
}

void Label::paintEvent(QPaintEvent* event) {
    if (repaintQueued_)
        paintedWhileQueued_ += event->region();
    if (!engraved_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    const QRect r = contentsRect();
    p.setPen(palette().color(QPalette::Light));
    p.drawText(r.translated(1, 1), static_cast<int>(alignment()), text());
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawText(r, static_cast<int>(alignment()), text());
}

void Label::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked(this);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press as well.
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked(this);
}

} // namespace ctl
