#include "controls/TimeEdit.h"

#include "controls/Beep.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace ctl {

namespace {
// Enough for any clock the program shows, too few to overflow when read.
constexpr int kMaxCharacters = 7;

bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

TimeEdit::TimeEdit(int minSeconds, int maxSeconds, QWidget* parent)
    : QLineEdit(parent), min_(minSeconds), max_(std::max(minSeconds, maxSeconds)), last_(min_),
      up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setMaxLength(kMaxCharacters);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setCursor(Qt::ArrowCursor);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    setText(format(last_, false));
}

QString TimeEdit::format(qint64 value, bool tenths) {
    const qint64 seconds = tenths ? value / 10 : value;
    QString text =
        QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (tenths)
        text += u'.' + QString::number(value % 10);
    return text;
}

void TimeEdit::setTenths(bool tenths) {
    if (tenths == tenths_)
        return;
    tenths_ = tenths;
    const auto convert = [tenths](qint64 v) { return int(tenths ? v * 10 : (v + 9) / 10); };
    min_ = convert(min_);
    max_ = convert(max_);
    last_ = convert(last_);
    setValue(last_);
}

void TimeEdit::setRange(int minValue, int maxValue) {
    min_ = minValue;
    max_ = std::max(minValue, maxValue);
    setValue(last_);
}

void TimeEdit::setValue(qint64 value) {
    last_ = int(std::clamp<qint64>(value, min_, max_));
    const QString text = format(last_, tenths_);
    if (QLineEdit::text() != text)
        setText(text);
}

int TimeEdit::value() const {
    const std::optional<qint64> typed = tenths_ ? parseTenths(text()) : parse(text());
    return typed ? int(std::clamp<qint64>(*typed, min_, max_)) : last_;
}

void TimeEdit::commit() {
    if (!(tenths_ ? parseTenths(text()) : parse(text())))
        beep();
    setValue(value());
}

std::optional<qint64> TimeEdit::parseTenths(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype point = std::max(t.indexOf(u'.'), t.indexOf(u','));
    if (point < 0) {
        const std::optional<qint64> seconds = parse(t);
        return seconds ? std::optional<qint64>(*seconds * 10) : std::nullopt;
    }
    // One digit of tenths, after the seconds themselves (not after "m:").
    const QString whole = t.left(point);
    const QStringView tenth = QStringView(t).mid(point + 1);
    if (tenth.size() != 1 || !allDigits(tenth) || whole.isEmpty() || whole.endsWith(u':'))
        return std::nullopt;
    const std::optional<qint64> seconds = parse(whole);
    if (!seconds)
        return std::nullopt;
    return *seconds * 10 + tenth.toInt();
}

std::optional<qint64> TimeEdit::parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > kMaxCharacters)
        return std::nullopt;
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0)
        return allDigits(t) ? std::optional<qint64>(t.toLongLong()) : std::nullopt;
    const QStringView minutes = QStringView(t).left(colon);
    const QStringView seconds = QStringView(t).mid(colon + 1);
    // "m:" is whole minutes, ":ss" only seconds; a lone colon is nothing.
    if (!allDigits(minutes) || !allDigits(seconds) || (minutes.isEmpty() && seconds.isEmpty()))
        return std::nullopt;
    if (!seconds.isEmpty() && (seconds.size() != 2 || seconds.toInt() > 59))
        return std::nullopt;
    return minutes.toLongLong() * 60 + (seconds.isEmpty() ? 0 : seconds.toInt());
}

void TimeEdit::step(int seconds) {
    setValue(qint64(value()) + (tenths_ ? seconds * 10 : seconds));
}

void TimeEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        const int size =
            event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ? 10 : 1;
        step(event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp ? size : -size);
        event->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    for (const QChar c : event->text()) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
        const bool point = tenths_ && (c == u'.' || c == u',');
        if (!control && !(c >= u'0' && c <= u'9') && c != u':' && !point) {
            beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TimeEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int bw = std::min(16, width() / 3);
    const int h = height();
    setTextMargins(0, 0, bw, 0);
    up_->setGeometry(width() - bw, 0, bw, h / 2);
    down_->setGeometry(width() - bw, h / 2, bw, h - h / 2);
}

void TimeEdit::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0 && isEnabled())
        step(notches);
    event->accept();
}

void TimeEdit::focusOutEvent(QFocusEvent* event) {
    // Another window coming to the front does not leave the field.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        commit();
    QLineEdit::focusOutEvent(event);
}

} // namespace ctl
