#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

namespace ctl {

// Keeps a top-level window's outer size, frame included, at least a given
// size. Qt's minimum size is the client area's, so the client minimum is
// the outer one less the frame; the frame is known only once the window
// is shown (a window manager may add it later or change it), and is
// followed whenever it changes. A window sitting at its minimum when the
// frame changes stays at the minimum, so a window opened at that size has
// that outer size whatever frame it gets.
class OuterMinimum : public QObject {
    Q_OBJECT
public:
    // Until the frame is known the client minimum is `outer` itself.
    static void set(QWidget* window, QSize outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OuterMinimum(QWidget* window, QSize outer);
    void follow();

    QWidget* window_;
    QSize outer_;
    QMargins frame_;
};

} // namespace ctl
