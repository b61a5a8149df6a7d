#include "controls/ChangeWatch.h"

#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/SpinEdit.h"
#include "controls/Timer.h"

#include <QEvent>
#include <QLineEdit>

namespace ctl {

ChangeWatch::ChangeWatch(QObject* parent) : QObject(parent) {}

void ChangeWatch::watch(QObject* object) {
    object->installEventFilter(this);
    if (auto* label = qobject_cast<Label*>(object))
        connect(label, &Label::captionChanged, this, &ChangeWatch::poke);
    else if (auto* panel = qobject_cast<Panel*>(object))
        connect(panel, &Panel::captionChanged, this, &ChangeWatch::poke);
    else if (auto* timer = qobject_cast<Timer*>(object))
        connect(timer, &Timer::enabledChanged, this, &ChangeWatch::poke);
    else if (auto* list = qobject_cast<ComboBox*>(object))
        connect(list, &ComboBox::itemIndexChanged, this, &ChangeWatch::poke);
    else if (auto* spin = qobject_cast<SpinEdit*>(object))
        connect(spin, &SpinEdit::changed, this, &ChangeWatch::poke);
    else if (auto* edit = qobject_cast<QLineEdit*>(object))
        connect(edit, &QLineEdit::textChanged, this, &ChangeWatch::poke);
}

bool ChangeWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DynamicPropertyChange: // tags and font colours
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Show: // windows, such as a dialog
    case QEvent::Hide:
    case QEvent::EnabledChange:
        poke();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ChangeWatch::poke() {
    if (pending_)
        return;
    pending_ = true;
    // A queued call runs once the handler that made the change has returned,
    // after everything else it changed.
    QMetaObject::invokeMethod(this, &ChangeWatch::flush, Qt::QueuedConnection);
}

void ChangeWatch::flush() {
    if (!pending_)
        return;
    pending_ = false;
    Q_EMIT changed();
}

} // namespace ctl
