#include "controls/ImageList.h"

namespace ctl {

ImageList::ImageList(QSize size, QObject* parent) : QObject(parent), size_(size) {}

void ImageList::add(const QPixmap& image) {
    images_.push_back(image);
}

QPixmap ImageList::image(int index) const {
    if (index < 0 || index >= count())
        return {};
    return images_[index];
}

} // namespace ctl
