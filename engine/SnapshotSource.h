#pragma once

#include "engine/MatchControls.h"
#include "engine/MatchSnapshot.h"

#include <QObject>

namespace ctl {
class ChangeWatch;
class ModalForm;
} // namespace ctl

namespace glimdora {

// Reads the match's snapshot from the controls that hold it and tells its
// observers when it has changed: from the controls' own change signals,
// once per pass of the event loop however many controls a command touched,
// and only when the snapshot differs from the one told before.
class SnapshotSource : public QObject {
    Q_OBJECT
public:
    SnapshotSource(const MatchControls& controls, QObject* parent);

    // The intermission question, created after the main window.
    void attachDialog(ctl::ModalForm* form);

    // The snapshot as the controls hold it now.
    MatchSnapshot current() const;
    // The snapshot last told to the observers.
    const MatchSnapshot& last() const { return last_; }

    // Tells a pending change now rather than from the event loop.
    void flush();

Q_SIGNALS:
    void changed(const glimdora::MatchSnapshot& snapshot);

private:
    void update();

    MatchControls c_;
    ctl::ChangeWatch* watch_;
    MatchSnapshot last_;
};

} // namespace glimdora
