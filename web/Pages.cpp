#include "web/Pages.h"

#include <QFile>

// The pages live in a static library, whose resources are registered only
// when asked for by name.
static void registerPages() {
    Q_INIT_RESOURCE(web);
}

namespace glimdora::web {

namespace {

QByteArray resource(const char* name) {
    QFile f(QStringLiteral(":/web/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

Pages::Pages() {
    registerPages();
    const QByteArray html = "text/html; charset=utf-8";
    pages_.insert("/", {html, resource("index.html")});
    pages_.insert("/overlay", {html, resource("overlay.html")});
    pages_.insert("/scoreboard.js", {"text/javascript; charset=utf-8", resource("scoreboard.js")});
    pages_.insert("/scoreboard.css", {"text/css; charset=utf-8", resource("scoreboard.css")});
    pages_.insert("/overlay.css", {"text/css; charset=utf-8", resource("overlay.css")});
    pages_.insert("/report", {html, resource("report.html")});
    pages_.insert("/report.js", {"text/javascript; charset=utf-8", resource("report.js")});
    pages_.insert("/report.css", {"text/css; charset=utf-8", resource("report.css")});
}

const Pages::Page* Pages::find(const QByteArray& path) const {
    const auto it = pages_.constFind(path);
    return it == pages_.constEnd() ? nullptr : &it.value();
}

} // namespace glimdora::web
