#include "ui/web/WebPart.h"

#include "ui/web/WebServing.h"
#include "ui/web/WebToggle.h"

#include "settings/WebSettings.h"

#include <QAction>
#include <QDir>
#include <QLibrary>
#include <QMenu>

namespace glimdora {

struct WebPart::Parts {
    explicit Parts(const Setup& s) : setup(s) {}
    Setup setup;
    QAction* toggle = nullptr;
    bool tried = false;
    std::unique_ptr<QLibrary> library; // goes after what it made
    std::unique_ptr<WebServing> serving;

    WebServing* load();
};

#ifdef GLIMDORA_WEB_MODULE
namespace {
const char* const moduleName = "glimdora-web";

// The module's entry point, or null with the reasons in errors.
std::unique_ptr<QLibrary> openModule(const QStringList& folders, MakeWebServing* make,
                                     QStringList& errors) {
    for (const QString& folder : folders) {
        auto library = std::make_unique<QLibrary>(QDir(folder).filePath(QLatin1String(moduleName)));
        // A symbol missing from the program is said at loading, not at its
        // first call.
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library->load()) {
            errors << library->errorString();
            continue;
        }
        *make = reinterpret_cast<MakeWebServing>(library->resolve("glimdora_make_web_serving"));
        if (*make)
            return library;
        errors << library->errorString();
        library->unload();
    }
    return nullptr;
}
} // namespace
#endif

WebServing* WebPart::Parts::load() {
    if (tried)
        return serving.get();
    tried = true;
#ifdef GLIMDORA_WEB_MODULE
    MakeWebServing make = nullptr;
    QStringList errors;
    library = openModule(setup.moduleFolders, &make, errors);
    if (!library) {
        qWarning("Glimdora: no web module (%s):\n  %s", moduleName,
                 qPrintable(errors.join(QStringLiteral("\n  "))));
        return nullptr;
    }
#else
    const MakeWebServing make = &glimdora_make_web_serving;
#endif
    serving.reset(make(setup, toggle));
    return serving.get();
}

WebPart::WebPart(const Setup& setup) : parts_(std::make_unique<Parts>(setup)) {
    parts_->toggle = addWebToggle(setup.menu);
    QObject::connect(parts_->toggle, &QAction::triggered, parts_->toggle, [this](bool on) {
        if (WebServing* serving = on ? parts_->load() : parts_->serving.get()) {
            serving->setOn(on);
            return;
        }
        parts_->toggle->setChecked(false);
        if (on)
            parts_->setup.tell(QStringLiteral("Die Anzeige im Netzwerk ist in dieser Installation "
                                              "nicht vorhanden."));
    });
}

WebPart::~WebPart() = default;

void WebPart::start() {
    if (parts_->setup.settings.on)
        if (WebServing* serving = parts_->load())
            serving->start();
}

void WebPart::stop() {
    if (parts_->serving)
        parts_->serving->stop();
}

TWebSharing* WebPart::sharing() const {
    WebServing* serving = parts_->load();
    return serving ? &serving->sharing() : nullptr;
}

} // namespace glimdora
