#pragma once

#include <QString>

#include <optional>
#include <utility>

class QFontMetrics;

namespace ctl {

// Where a one-line text that becomes another must be repainted: the span,
// from the text's left edge, over the characters that differ, with a little
// room for glyphs that reach beyond their advance. Nothing when more of it
// moves (another length or width, or characters after the change that
// shift): then all of it.
std::optional<std::pair<int, int>> changedSpan(const QFontMetrics& metrics, const QString& before,
                                               const QString& after);

} // namespace ctl
