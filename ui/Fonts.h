#pragma once

#include <QFont>

namespace glimdora {

// The window's typefaces by their design names. Where a design font is not
// installed, a metric-compatible free one stands in (Liberation), then a
// common sans serif.
void installFontSubstitutes();

// Loads the Liberation faces that lie in folder (the Windows program ships
// them in "fonts" beside itself) for each design face the system lacks, so
// the digits look the same everywhere. Returns how many files were loaded.
int loadShippedFonts(const QString& folder);

// A font whose character height is given in pixels.
QFont pixelFont(const QString& family, int pixels, bool bold = false);

} // namespace glimdora
