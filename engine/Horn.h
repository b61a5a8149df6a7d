#pragma once

#include <QObject>

namespace glimdora {

class Cues;

// The horn ("Hupe"): sounded on the timekeeper's command, at a time-out's
// end and, when the operator wants it, at a period's end beside Stopp.
class Horn : public QObject {
    Q_OBJECT
public:
    Horn(Cues* cues, QObject* parent);

    void sound();

    // Off at first: Stopp already plays at a period's end.
    bool atPeriodEnd() const { return atPeriodEnd_; }
    void setAtPeriodEnd(bool on) { atPeriodEnd_ = on; }
    void periodEnded();

private:
    Cues* cues_;
    bool atPeriodEnd_ = false;
};

} // namespace glimdora
