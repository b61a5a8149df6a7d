#include "controls/Props.h"

#include <QObject>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ctl {

namespace {
constexpr const char* kTag = "glimdoraTag";
constexpr const char* kHint = "glimdoraHint";
constexpr const char* kHintShown = "glimdoraHintShown";
constexpr const char* kFontColor = "glimdoraFontColor";
} // namespace

int tag(const QObject* object) {
    return object->property(kTag).toInt();
}

void setTag(QObject* object, int value) {
    object->setProperty(kTag, value);
}

QString hint(const QWidget* widget) {
    return widget->property(kHint).toString();
}

void setHint(QWidget* widget, const QString& text, bool shown) {
    widget->setProperty(kHint, text);
    widget->setProperty(kHintShown, shown);
    widget->setToolTip(shown ? text : QString());
}

bool hintShown(const QWidget* widget) {
    return widget->property(kHintShown).toBool();
}

QColor fontColor(const QWidget* widget) {
    const QVariant v = widget->property(kFontColor);
    return v.isValid() ? v.value<QColor>() : widget->palette().color(QPalette::WindowText);
}

void setFontColor(QWidget* widget, const QColor& color) {
    if (widget->property(kFontColor).value<QColor>() == color)
        return;
    widget->setProperty(kFontColor, color);
    QPalette p = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        // Disabled text keeps its colour too: a locked team panel must look as usual.
        p.setColor(QPalette::Active, role, color);
        p.setColor(QPalette::Inactive, role, color);
        p.setColor(QPalette::Disabled, role, color);
    }
    widget->setPalette(p);
}

void setBackground(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace ctl
