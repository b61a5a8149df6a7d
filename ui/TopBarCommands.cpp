#include "ui/TopBarCommands.h"

#include "controls/Button.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/Timer.h"
#include "sound/SoundCues.h"
#include "ui/AudienceDisplay.h"
#include "ui/Desktop.h"
#include "ui/FMain.h"
#include "ui/HelpPages.h"
#include "ui/InfoBox.h"
#include "ui/WallClock.h"

#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QUrl>

namespace glimdora {

TopBarCommands::TopBarCommands(TFormMain& form, const Services& services, MessageBoxes& messages)
    : QObject(&form), form_(form), services_(services), messages_(messages),
      helpFile_(help::pageBeside(services.executablePath)) {
    connect(form_.TimerDate, &ctl::Timer::timeout, this, &TopBarCommands::TimerDateTimer);
    using Click = void (TopBarCommands::*)(QObject*);
    const std::pair<ctl::Button*, Click> buttons[] = {
        {form_.bInfo, &TopBarCommands::bInfoClick},
        {form_.bAudience, &TopBarCommands::bAudienceClick},
        {form_.bAudienceMenu, &TopBarCommands::bAudienceMenuClick},
        {form_.sbSound, &TopBarCommands::sbSoundClick},
    };
    for (const auto& [button, click] : buttons)
        connect(button, &ctl::Button::activated, this, click);
    // The coloured words and the suffix; their black copies let clicks through.
    for (ctl::Label* word : {form_.logo[1], form_.logo[3], form_.logo[4]})
        connect(word, &ctl::Label::clicked, this, &TopBarCommands::Label5Click);
}

void TopBarCommands::TimerDateTimer(QObject*) {
    form_.PanelDate->setCaption(wallClockText(QDateTime::currentDateTime(), QLocale()));
}

void TopBarCommands::showSoundSwitch() {
    SoundCues* sound = services_.sound;
    form_.sbSound->drawGlyph(form_.ImageList1, sound && sound->SoundOn() ? 1 : 0);
}

void TopBarCommands::sbSoundClick(QObject*) {
    SoundCues* sound = services_.sound;
    if (!sound)
        return;
    sound->setSoundOn(!sound->SoundOn());
    form_.sbSound->drawGlyph(nullptr, -1);
    showSoundSwitch();
}

void TopBarCommands::bAudienceClick(QObject*) {
    form_.audience().toggle();
}

void TopBarCommands::bAudienceMenuClick(QObject*) {
    ctl::Button* arrow = form_.bAudienceMenu;
    form_.displayMenu()->popup(arrow->mapToGlobal(QPoint(0, arrow->height())));
}

void TopBarCommands::Label5Click(QObject*) {
    if (services_.desktop)
        services_.desktop->open(QUrl(info::webAddress()));
}

void TopBarCommands::bInfoClick(QObject*) {
    info::show(messages_, &form_);
}

QStringList TopBarCommands::helpFiles() const {
    return help::places(helpFile_, services_.dataDir);
}

void TopBarCommands::Hilfe1Click() {
    help::show(helpFiles(), services_.desktop, messages_, &form_);
}

} // namespace glimdora
