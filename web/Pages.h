#pragma once

#include <QByteArray>
#include <QHash>

namespace glimdora::web {

// The files the server answers with, built into the program. A request path
// is looked up as it stands in this fixed table, so no path reaches the
// file system.
class Pages {
public:
    struct Page {
        QByteArray type;
        QByteArray body;
    };

    Pages();
    // Null for a path that is not one of ours.
    const Page* find(const QByteArray& path) const;

private:
    QHash<QByteArray, Page> pages_;
};

} // namespace glimdora::web
