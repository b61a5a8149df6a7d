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
    QAction* toggle = nullptr; // the menu's
    QObject receiver;          // the switch's clicks reach the part while it lives
    bool tried = false;
    std::unique_ptr<QLibrary> library; // goes after what it made
    std::unique_ptr<WebServing> serving;

    WebServing* load();
    // Loaded, or the operator is told why not.
    WebServing* loadOrTell();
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
    MakeWebServing make = setup.make;
#ifdef GLIMDORA_WEB_MODULE
    QStringList errors;
    if (!make)
        library = openModule(setup.moduleFolders, &make, errors);
    if (!make) {
        qWarning("Glimdora: no web module (%s):\n  %s", moduleName,
                 qPrintable(errors.join(QStringLiteral("\n  "))));
        return nullptr;
    }
#else
    if (!make)
        make = &glimdora_make_web_serving;
#endif
    serving.reset(make(setup, toggle));
    return serving.get();
}

WebServing* WebPart::Parts::loadOrTell() {
    if (WebServing* made = load())
        return made;
    setup.tell(
        QStringLiteral("Die Anzeige im Netzwerk ist in dieser Installation nicht vorhanden."));
    return nullptr;
}

WebPart::WebPart(const Setup& setup) : parts_(std::make_unique<Parts>(setup)) {
    parts_->toggle = addWebToggle(setup.menu);
    Parts* parts = parts_.get();
    QObject::connect(parts->toggle, &QAction::triggered, &parts->receiver, [parts](bool on) {
        if (WebServing* serving = on ? parts->loadOrTell() : parts->serving.get())
            serving->setOn(on);
        else
            parts->toggle->setChecked(false);
    });
}

WebPart::~WebPart() = default;

void WebPart::start() {
    if (parts_->setup.settings.on)
        if (WebServing* serving = parts_->loadOrTell())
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
