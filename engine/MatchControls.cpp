/*
 * Moves keyboard focus only to a control that is visible, its parents included, and enabled.
 */
#include "engine/MatchControls.h"

#include <QWidget>

namespace glimdora {

void focusControl(QWidget* control) {
    if (control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace glimdora
