#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QColor;
class QObject;

namespace glimdora::sim {

// The properties of a control as a scenario reads them: caption, enabled,
// visible, color, background, hint, tag, value, index, image, count, left, top, width,
// height (a window's outer size), clientwidth, clientheight, font, fontsize,
// tooltip, shortcut, interval; text of a message box.
class Properties {
public:
    // Empty when the control has no such property.
    static std::optional<QString> read(const QObject* object, const QString& property);
    // Every property the control has, in a fixed order.
    static QList<QPair<QString, QString>> all(const QObject* object);
    static QString colorName(const QColor& color);
};

} // namespace glimdora::sim
