#include "ui/Program.h"

#include "engine/Match.h"
#include "generated/InstallPaths.h"
#include "sound/ModuleCueOutput.h"
#include "sound/SoundCues.h"
#include "ui/FKorrektur.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"
#include "ui/Fonts.h"
#include "ui/JournalKeeper.h"
#include "ui/MessageBoxes.h"
#ifdef GLIMDORA_WEB
#include "engine/Match.h"
#include "ui/WebMenu.h"
#include "ui/WebSharing.h"
#endif

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace glimdora {

QStringList Program::cueFolders(const QString& executablePath) {
    return {QDir::currentPath(), QFileInfo(executablePath).absolutePath(),
            QStringLiteral(GLIMDORA_DATADIR)};
}

Program::Program(const QString& executablePath, Desktop* desktop,
                 std::unique_ptr<CueOutput> cueOutput, WallClock wallClock,
                 const QString& journalFolder, MessageBoxes* messages)
    : sound_(std::make_unique<SoundCues>(
          cueFolders(executablePath),
          cueOutput
              ? std::move(cueOutput)
              : std::make_unique<ModuleCueOutput>(ModuleCueOutput::foldersFor(executablePath)))) {
    // The application's title. It is not set as Qt's display name, which
    // Qt would append to every window caption ("Glimdora 1.4 — Glimdora").
    QApplication::setApplicationName(QStringLiteral("Glimdora"));
    loadShippedFonts(QFileInfo(executablePath).absolutePath() + QStringLiteral("/fonts"));
    installFontSubstitutes();
    TFormMain::Services services;
    services.executablePath = executablePath;
    services.sound = sound_.get();
    services.desktop = desktop;
    services.messages = messages;
    services.dataDir = QStringLiteral(GLIMDORA_DATADIR);
    main_ = new TFormMain(services);
    journal_ = std::make_unique<JournalKeeper>(
        *main_, journalFolder.isEmpty() ? JournalFile::standardFolder() : journalFolder,
        wallClock ? std::move(wallClock)
                  : WallClock([] { return QDateTime::currentMSecsSinceEpoch(); }));
#ifdef GLIMDORA_WEB
    web_ = new TWebSharing(main_->match().snapshot(), QFileInfo(executablePath).completeBaseName(),
                           nullptr);
    new TWebMenu(main_->displayMenu(), *web_); // below the audience window's items
    // A port in use is said at once, in a window that blocks nothing.
    auto tell = [this](const QString& message) {
        main_->messages().notice(main_, QStringLiteral("WebMessage"),
                                 QStringLiteral("Anzeige im Netzwerk"), message);
    };
    QObject::connect(web_, &TWebSharing::failed, main_, tell);
    if (!web_->error().isEmpty())
        tell(web_->error());
#endif
    // Asked for after the settings said whether sound is on; decoded once
    // the first cue has loaded the audio system, so later cues start at
    // once.
    sound_->preload({QStringLiteral("Start"), QStringLiteral("Pause"), QStringLiteral("Weiter"),
                     QStringLiteral("Stopp")});
}

TFormPereryv& Program::dialog() const {
    return main_->dialog();
}

TFormKorrektur& Program::korrektur() const {
    return main_->korrektur();
}

Program::~Program() {
    journal_->stop();
#ifdef GLIMDORA_WEB
    if (web_)
        web_->stopForExit(); // before the match it reads goes
#endif
    // Closing stores the settings (once: a window closed before has stored
    // them). The dialog goes with the window.
    main_->close();
    delete main_;
#ifdef GLIMDORA_WEB
    if (web_) {
        // The main window's save rewrites the whole store: ours go in after it.
        web_->saveSettings();
        delete web_;
    }
#endif
    journal_->closeCleanly();
}

} // namespace glimdora
