#pragma once

#include <QObject>

namespace ctl {

// Tells once per pass of the event loop that something it watches has
// changed, however many changes a handler made: a tag or font colour, a
// control shown, hidden, enabled or disabled, a caption, a text, a value,
// an item index, a timer switched on or off. Displays built on it repaint
// once for a whole command, never in between.
class ChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit ChangeWatch(QObject* parent);

    // Watches the object's properties and the change signals of its kind.
    void watch(QObject* object);

    // Delivers any pending change now instead of from the event loop.
    void flush();
    // A change no watched control tells of.
    void poke();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pending_ = false;
};

} // namespace ctl
