#pragma once

#include <QFont>

namespace glimdora {

// The window's typefaces by their design names. Where a design font is not
// installed, a metric-compatible free one stands in (Liberation), then a
// common sans serif.
void installFontSubstitutes();

// A font whose character height is given in pixels.
QFont pixelFont(const QString& family, int pixels, bool bold = false);

} // namespace glimdora
