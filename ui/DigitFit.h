#pragma once

class QFont;
class QWidget;

namespace glimdora {

// The largest point size, at most `points`, at which the digits of `font`
// (all ten, the colon and the minus sign) drawn vertically centred in
// `label` keep background above and below their ink within the label's
// top `shownRows` rows (a label may lie partly under another). Gives
// `points` itself whenever the digits fit at that size, and at least 1.
int fittingPointSize(const QFont& font, int points, const QWidget* label, int shownRows);

} // namespace glimdora
