#include "controls/Props.h"

#include <QHash>
#include <QObject>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ctl {

namespace {
using TagTable = QHash<const QObject*, int>;
constexpr const char* kTag = "glimdoraTag";
constexpr const char* kHint = "glimdoraHint";
constexpr const char* kHintShown = "glimdoraHintShown";
constexpr const char* kFontColor = "glimdoraFontColor";
} // namespace

// The tags by object, for reading: the match reads them at every tick, and
// a property asked for by name is first looked for among every property of
// the object's classes (a thousand instructions for a panel).
Q_GLOBAL_STATIC(TagTable, tagTable)

int tag(const QObject* object) {
    const TagTable* tags = tagTable;
    return tags ? tags->value(object) : 0;
}

void setTag(QObject* object, int value) {
    TagTable& tags = *tagTable;
    const auto it = tags.find(object);
    if (it != tags.end()) {
        *it = value;
    } else {
        tags.insert(object, value);
        QObject::connect(object, &QObject::destroyed, [object] {
            if (!tagTable.isDestroyed())
                tagTable->remove(object);
        });
    }
    // The property carries it too: its change event is what watches hear.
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
