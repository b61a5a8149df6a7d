#pragma once

#include "ui/Desktop.h"

#include <QStringList>

namespace glimdora::sim {

// Records what would be opened instead of opening it.
class RecordingDesktop final : public Desktop {
public:
    void open(const QUrl& url) override {
        opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    QStringList opened;
};

} // namespace glimdora::sim
