#pragma once

#include <QUrl>

namespace glimdora {

// What the window hands to the desktop: the maker's web address and the
// help page, opened by the user's default programs.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void open(const QUrl& url) = 0;
};

// The real desktop.
class SystemDesktop final : public Desktop {
public:
    void open(const QUrl& url) override;
};

} // namespace glimdora
