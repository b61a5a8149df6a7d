#include "engine/Horn.h"

#include "engine/Cues.h"

namespace glimdora {

Horn::Horn(Cues* cues, QObject* parent) : QObject(parent), cues_(cues) {}

void Horn::sound() {
    if (cues_)
        cues_->PlayCue(QStringLiteral("Hupe"));
}

void Horn::periodEnded() {
    if (atPeriodEnd_)
        sound();
}

} // namespace glimdora
