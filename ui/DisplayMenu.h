#pragma once

class QMenu;
class QWidget;

namespace glimdora {

class AudienceDisplay;

// The "Anzeige" menu behind the audience button's arrow: the audience
// window on or off and its edge margin. Later display settings go below.
QMenu* buildDisplayMenu(AudienceDisplay& display, QWidget* parent);

} // namespace glimdora
