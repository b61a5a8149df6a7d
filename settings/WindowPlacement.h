#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace glimdora {

// Places a top-level window by its outer frame, the way the settings store
// keeps it. Before a window is first shown its frame is not known, so the
// client size is put right once the platform reports the frame.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // The outer frame; for a minimized window the frame of its normal state.
    static QRect frameOf(const QWidget* window);

    // Moves the frame to left/top and gives it the width and height (the
    // window's minimum size still holds). A size beyond the whole desktop is
    // cut to it; a place wholly off every screen becomes the primary one's.
    static void place(QWidget* window, int left, int top, int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPlacement(QWidget* window, QSize frameSize);

    QWidget* window_;
    QSize frameSize_;
};

} // namespace glimdora
