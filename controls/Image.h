#pragma once

#include <QWidget>

namespace ctl {

class ImageList;

// A transparent picture drawn from an image list by index. A click is a
// left press and release on it; the second press of a double click does
// not count as another click.
class Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget* parent);

    void clear();
    void draw(const ImageList* list, int index);
    // The index last drawn, -1 while cleared.
    int imageIndex() const { return index_; }

Q_SIGNALS:
    void clicked(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const ImageList* list_ = nullptr;
    int index_ = -1;
    bool pressed_ = false;
};

} // namespace ctl
