#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QFont;

namespace ctl {

// Where each caret of a one-line text stands as the text is drawn in font:
// the x of positions 0 to text.size(), from one layout of the whole text.
std::vector<int> caretPositions(const QFont& font, const QString& text);

// Where a one-line text that becomes another must be repainted: the span,
// from the text's left edge, over the characters that differ, with slack
// on each side for glyphs that reach beyond their advance. Nothing when
// more of it moves (another length or width, or characters after the
// change that shift): then all of it. The carets are caretPositions() of
// each text.
std::optional<std::pair<int, int>> changedSpan(const QString& before,
                                               const std::vector<int>& beforeCarets,
                                               const QString& after,
                                               const std::vector<int>& afterCarets, int slack);

// The same, laying both texts out in font, with changedSlack(font).
std::optional<std::pair<int, int>> changedSpan(const QFont& font, const QString& before,
                                               const QString& after);

// The slack for glyphs in font: a quarter of its average character.
int changedSlack(const QFont& font);

} // namespace ctl
