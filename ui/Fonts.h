#pragma once

#include <QFont>

namespace glimdora {

// The window's typefaces by their design names. Where a design font is not
// installed, a metric-compatible free one stands in (Liberation), then a
// common sans serif: the font database knows the design name as another
// name of the installed face. (As a substitute Qt would first ask the
// system for fallbacks of the missing family, for every face and script:
// fontconfig's slowest call, six times before the first paint.)
void installFontStandIns();

// Of the families installed, the one that stands in for design: nothing
// when design itself is installed or none of standIns is. Names compare
// without case, as the font database's do.
QString standInFor(const QString& design, const QStringList& standIns,
                   const QStringList& installed);

// Loads the Liberation faces that lie in folder (the Windows program ships
// them in "fonts" beside itself) for each design face the system lacks, so
// the digits look the same everywhere. Returns how many files were loaded.
int loadShippedFonts(const QString& folder);

// A font whose character height is given in pixels.
QFont pixelFont(const QString& family, int pixels, bool bold = false);

} // namespace glimdora
