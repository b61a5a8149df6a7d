#pragma once

#include "record/GameRecord.h"

#include <QRectF>

class QPainter;

namespace glimdora {

// The game along its time played: the periods side by side, each team's
// goals as dots above (team 1) and below (team 2) the line, and the
// penalties as bars from their start to their end. Drawn by us, so it
// looks the same in the PDF and on the screen.
void drawTimeline(QPainter& painter, const QRectF& area, const GameRecord& record);

} // namespace glimdora
