#pragma once

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QVector>

namespace ctl {

// A numbered set of pictures of one size.
class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(QSize size, QObject* parent);

    QSize size() const { return size_; }
    int count() const { return static_cast<int>(images_.size()); }
    void add(const QPixmap& image);
    QPixmap image(int index) const;

private:
    QSize size_;
    QVector<QPixmap> images_;
};

} // namespace ctl
