#include "controls/SpinEdit.h"

#include "controls/Beep.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <algorithm>

namespace ctl {

SpinEdit::SpinEdit(int minValue, int maxValue, int value, QWidget* parent)
    : QWidget(parent), min_(minValue), max_(maxValue), edit_(new QLineEdit(this)),
      up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    edit_->setText(QString::number(std::clamp(value, min_, max_)));
    connect(edit_, &QLineEdit::textChanged, this, [this] { Q_EMIT changed(this); });
}

int SpinEdit::value() const {
    bool ok = false;
    const int v = edit_->text().toInt(&ok, 10);
    return ok ? v : min_;
}

void SpinEdit::setValue(qint64 value) {
    setText(QString::number(std::clamp<qint64>(value, min_, max_)));
}

QString SpinEdit::text() const {
    return edit_->text();
}

void SpinEdit::setMaxLength(int characters) {
    edit_->setMaxLength(characters);
}

void SpinEdit::commit() {
    const int v = value();
    if (v < min_ || v > max_)
        setValue(v);
}

void SpinEdit::setText(const QString& text) {
    if (edit_->text() != text)
        edit_->setText(text);
}

void SpinEdit::step(int delta) {
    if (!isEnabled())
        return;
    setValue(qint64(value()) + delta);
}

bool SpinEdit::acceptsKey(const QKeyEvent* event) const {
    const QString text = event->text();
    if (text.isEmpty())
        return true; // navigation, function keys: the editor or a shortcut decides
    for (const QChar c : text) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
        if (c == u'\r' || c == u'\n')
            return false;
        if (control || c.isDigit() || c == u'+' || c == u'-')
            continue;
        if (c == QLocale().decimalPoint().front())
            continue;
        return false;
    }
    return true;
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || !acceptsKey(key)) {
            beep();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        commit();
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int bw = std::min(16, width() / 3);
    const int h = height();
    edit_->setGeometry(0, 0, width() - bw, h);
    up_->setGeometry(width() - bw, 0, bw, h / 2);
    down_->setGeometry(width() - bw, h / 2, bw, h - h / 2);
}

} // namespace ctl
