#include "ui/FMain.h"

#include "controls/Aligner.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/GroupBox.h"
#include "controls/ImageList.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/Props.h"
#include "controls/SpinEdit.h"
#include "controls/Timer.h"
#include "engine/Intermission.h"
#include "engine/Match.h"
#include "engine/MatchRules.h"
#include "engine/PenaltySlot.h"
#include "engine/SnapshotSource.h"
#include "generated/Version.h"
#include "sound/SoundCues.h"
#include "ui/AudienceDisplay.h"
#include "ui/Desktop.h"
#include "ui/DigitFit.h"
#include "ui/DisplayMenu.h"
#include "ui/FAudience.h"
#include "ui/FKorrektur.h"
#include "ui/FPereryv.h"
#include "ui/Fonts.h"
#include "ui/FrameStraf.h"
#include "ui/HelpPages.h"
#include "ui/HiddenMenu.h"
#include "ui/InfoBox.h"
#include "ui/MatchWiring.h"
#include "ui/MessageBoxes.h"
#include "ui/Pictures.h"
#include "ui/WallClock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QUrl>

#include <cmath>

namespace glimdora {

namespace {
// The window as designed: its client area, in which the time area is 380
// pixels wide and the team areas 401 pixels high.
constexpr QSize kDesignClient(752, 442);

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPixmap greyed(const QPixmap& pixmap) {
    return QIcon(pixmap).pixmap(pixmap.size(), QIcon::Disabled);
}

void setPicture(ctl::Button* button, const QPixmap& picture) {
    QIcon icon(picture);
    icon.addPixmap(greyed(picture), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(picture.size());
}

// The picture with transparent space on its right. Qt puts a fixed 4
// pixels between a button's picture and its text; the goal buttons want
// 20, so their puck carries the other 16.
QPixmap withSpaceRight(const QPixmap& picture, int space) {
    QPixmap out(picture.width() + space, picture.height());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, picture);
    return out;
}

constexpr int kGoalPictureSpacing = 20;
constexpr int kQtPictureSpacing = 4;
} // namespace

TFormMain::TFormMain(const Services& services, MessageBoxes& messages)
    : services_(services), messages_(messages) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral(GLIMDORA_VERSION));
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    resize(kDesignClient);

    TimerGame = named(new ctl::Timer(1000, this), "TimerGame");
    TimerDate = named(new ctl::Timer(5000, this), "TimerDate");
    Timer5sek = named(new ctl::Timer(3000, this), "Timer5sek");
    TimerPereryv = named(new ctl::Timer(1000, this), "TimerPereryv");
    ctl::setTag(TimerPereryv, rules::kIntermissionStartSeconds);

    ImageList1 = named(new ctl::ImageList(QSize(16, 16), this), "ImageList1");
    ImageList1->add(pictures::speakerOff(16));
    ImageList1->add(pictures::speakerOn(16));
    ImageList2 = named(new ctl::ImageList(QSize(28, 28), this), "ImageList2");
    ImageList2->add(pictures::greyBall(28));
    ImageList2->add(pictures::redBall(28));

    buildTopBar();
    buildTeamPanel(1);
    buildTeamPanel(2);
    buildTimeArea();
    setTabOrder();

    const MatchParts parts = wireMatch(*this, services_.sound);
    dialog_ = parts.dialog;
    match_ = parts.match;
    korrektur_ = parts.korrektur;

    connect(TimerDate, &ctl::Timer::timeout, this, &TFormMain::TimerDateTimer);
    connect(PanelTime, &ctl::Panel::resized, this, &TFormMain::PanelTimeResize);
    connect(Panel7, &ctl::Panel::resized, this, &TFormMain::Panel7Resize);
    connect(sbSound, &ctl::Button::activated, this, &TFormMain::sbSoundClick);
    connect(bInfo, &ctl::Button::activated, this, &TFormMain::bInfoClick);
    menu_ = new HiddenMenu(this);
    audience_ = new AudienceDisplay(match_->snapshot(), this, services_.showingActivates);
    menu_->reachFrom(audience_->window());
    displayMenu_ = buildDisplayMenu(*audience_, this);
    connect(bAudience, &ctl::Button::activated, this, &TFormMain::bAudienceClick);
    connect(bAudienceMenu, &ctl::Button::activated, this, [this] {
        displayMenu_->popup(bAudienceMenu->mapToGlobal(QPoint(0, bAudienceMenu->height())));
    });

    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    TimerDate->setEnabled(true);
    FormCreate();
}

TFormMain::~TFormMain() {
    delete audience_; // its window has no parent
    audience_ = nullptr;
}

void TFormMain::buildTopBar() {
    Panel4 = named(new ctl::Panel(this), "Panel4");
    Panel4->resize(width(), 41);
    ctl::setBackground(Panel4, ctl::colors::skyBlue);
    Panel4->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16, true));
    ctl::Aligner::setAlign(Panel4, ctl::Align::Top);

    bInfo = named(new ctl::Button(Panel4), "bInfo");
    bInfo->setGeometry(2, 2, 41, 36);
    bInfo->setFlat(true);
    bInfo->setFocusKind(ctl::Button::FocusKind::Never);
    setPicture(bInfo, pictures::infoSign(32));

    bNew = named(new ctl::Button(QStringLiteral("Neues Spiel"), Panel4), "bNew");
    bNew->setGeometry(47, 5, 114, 32);

    // In the free space right of the logo.
    bAudience = named(new ctl::Button(Panel4), "bAudience");
    bAudience->setGeometry(343, 2, 41, 36);
    bAudience->setFlat(true);
    bAudience->setFocusKind(ctl::Button::FocusKind::Never);
    setPicture(bAudience, pictures::projector(32));
    ctl::setHint(bAudience, QStringLiteral("Zuschaueranzeige (F8)"), true);
    bAudienceMenu = named(new ctl::Button(Panel4), "bAudienceMenu");
    bAudienceMenu->setGeometry(384, 2, 16, 36);
    bAudienceMenu->setFlat(true);
    bAudienceMenu->setFocusKind(ctl::Button::FocusKind::Never);
    setPicture(bAudienceMenu, pictures::dropArrow(12));
    ctl::setHint(bAudienceMenu, QStringLiteral("Anzeige"), true);

    struct Word {
        const char* name;
        const char* text;
        QPoint at;
        QColor color;
        int size;
    };
    const Word words[] = {
        {"LogoShadow1", "Eis", {166, 5}, ctl::colors::black, 27},
        {"LogoWord1", "Eis", {164, 3}, ctl::colors::red, 27},
        {"LogoShadow2", "Takt", {228, 5}, ctl::colors::black, 27},
        {"LogoWord2", "Takt", {226, 3}, ctl::colors::green, 27},
        {"LogoSuffix", ".de", {309, 12}, ctl::colors::grey, 19},
    };
    for (int i = 0; i < 5; ++i) {
        const Word& w = words[i];
        auto* label = named(new ctl::Label(QString::fromLatin1(w.text), Panel4), w.name);
        label->setFont(pixelFont(QStringLiteral("Arial"), w.size, true));
        ctl::setFontColor(label, w.color);
        label->adjustSize();
        label->move(w.at);
        label->setAttribute(Qt::WA_TranslucentBackground);
        if (w.color != ctl::colors::black) {
            label->setCursor(Qt::PointingHandCursor);
            connect(label, &ctl::Label::clicked, this, &TFormMain::Label5Click);
        } else {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        logo[i] = label;
    }
    // Each coloured word lies over its black copy.
    logo[1]->raise();
    logo[3]->raise();

    PanelDate = named(new ctl::Panel(Panel4), "PanelDate");
    PanelDate->resize(253, 41);
    ctl::setBackground(PanelDate, ctl::colors::black);
    PanelDate->setBevels(ctl::Panel::Bevel::Lowered, ctl::Panel::Bevel::None, 2);
    PanelDate->setFont(pixelFont(QStringLiteral("Arial Narrow"), 24));
    ctl::setFontColor(PanelDate, ctl::colors::silver);
    PanelDate->setCaption(QStringLiteral("00:00"));
    ctl::Aligner::setAlign(PanelDate, ctl::Align::Right);
}

void TFormMain::buildTeamPanel(int team) {
    const bool left = team == 1;
    const QString n = QString::number(team);
    auto* panel = new ctl::Panel(this);
    panel->setObjectName(QStringLiteral("Panel") + n);
    panel->resize(186, height() - 41);
    ctl::setBackground(panel, ctl::colors::silver);
    // A locked team area keeps its normal look; only the goal button greys.
    QPalette p = panel->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, r));
    }
    panel->setPalette(p);
    ctl::Aligner::setAlign(panel, left ? ctl::Align::Left : ctl::Align::Right);

    auto* name = new QLineEdit(rules::startTeamName(team), panel);
    name->setObjectName(QStringLiteral("TeamName") + n);
    name->setGeometry(8, 6, 174, 24);
    name->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 13));
    ctl::setTag(name, team);

    auto* goal = new ctl::Panel(panel);
    goal->setObjectName(QStringLiteral("Goal") + n);
    goal->setGeometry(8, 32, 174, 129);
    ctl::setBackground(goal, ctl::colors::black);
    goal->setBevels(ctl::Panel::Bevel::Lowered, ctl::Panel::Bevel::Lowered, 1);
    goal->setCaption(QStringLiteral("0"));
    goal->setFont(pixelFont(QStringLiteral("Arial"), 147, true));
    ctl::setFontColor(goal, ctl::colors::yellow);
    goal->setCursor(Qt::PointingHandCursor);
    ctl::setHint(goal,
                 left ? QStringLiteral("Linke Maustaste +1; Rechte Maustaste:+ -1")
                      : QStringLiteral("Linke Maustaste +1; Rechte Maustaste: -1"),
                 true);
    ctl::setTag(goal, team);

    auto* button = new ctl::Button(QStringLiteral("Tor !!!"), panel);
    button->setObjectName(QStringLiteral("bGoal") + n);
    button->setGeometry(8, 164, 174, 42);
    button->setFont(pixelFont(QStringLiteral("Arial"), 32, true));
    setPicture(button, withSpaceRight(pictures::puck(28), kGoalPictureSpacing - kQtPictureSpacing));
    button->setPalette(QApplication::palette(button));
    ctl::setHint(button, QStringLiteral("Alt+") + n, true);
    ctl::setTag(button, team);

    auto* box = new ctl::GroupBox(QStringLiteral("Strafzeit Team ") + n, panel);
    box->setObjectName(QStringLiteral("StrafZeit") + n);
    box->setGeometry(4, 207, 178, 193);
    ctl::Aligner::setAnchors(box, Qt::LeftEdge | Qt::BottomEdge);
    for (int place = 0; place < rules::kSlotsPerTeam; ++place) {
        const int slot = (team - 1) * rules::kSlotsPerTeam + place;
        auto* frame = new TFrame1(QStringLiteral("Frame") + n + QString::number(place + 1),
                                  rules::isThirdSlot(slot), ImageList2, TimerGame, box);
        frame->move(4, 20 + place * 60);
        frames[slot] = frame;
    }

    (left ? Panel1 : Panel2) = panel;
    (left ? TeamName1 : TeamName2) = name;
    (left ? Goal1 : Goal2) = goal;
    (left ? bGoal1 : bGoal2) = button;
    (left ? StrafZeit1 : StrafZeit2) = box;
}

void TFormMain::buildTimeArea() {
    PanelTime = named(new ctl::Panel(this), "PanelTime");
    PanelTime->resize(380, height() - 41);
    PanelTime->setBevels(ctl::Panel::Bevel::None, ctl::Panel::Bevel::None);
    ctl::setBackground(PanelTime, ctl::colors::black);
    PanelTime->setFont(pixelFont(QStringLiteral("Arial Narrow"), 168, true));
    ctl::setFontColor(PanelTime, ctl::colors::grey);

    const QFont barFont = pixelFont(QStringLiteral("Arial"), 16, true);
    Panel3 = named(new ctl::Panel(PanelTime), "Panel3");
    Panel3->resize(380, 34);
    ctl::setBackground(Panel3, ctl::colors::silver);
    Panel3->setFont(barFont);
    ctl::setFontColor(Panel3, ctl::colors::black);
    ctl::Aligner::setAlign(Panel3, ctl::Align::Top);

    sbSound = named(new ctl::Button(Panel3), "sbSound");
    sbSound->setGeometry(9, 3, 33, 29);
    sbSound->setFocusKind(ctl::Button::FocusKind::SkippedByTab);

    Label3 = named(new ctl::Label(QStringLiteral("Drittel:"), Panel3), "Label3");
    Label3->setGeometry(75, 7, 51, 19);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    sePeriodTime = named(new ctl::SpinEdit(rules::kPeriodLength.min, rules::kPeriodLength.max,
                                           rules::kPeriodLength.start, Panel3),
                         "sePeriodTime");
    sePeriodTime->setGeometry(126, 2, 41, 29);
    sePeriodTime->setMaxLength(rules::kPeriodLengthDigits);
    Label2 = named(new ctl::Label(QStringLiteral("Nr.:"), Panel3), "Label2");
    Label2->setGeometry(213, 7, 28, 19);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ctl::Aligner::setAnchors(Label2, Qt::TopEdge | Qt::RightEdge);
    sePeriod = named(
        new ctl::SpinEdit(rules::kPeriod.min, rules::kPeriod.max, rules::kPeriod.start, Panel3),
        "sePeriod");
    sePeriod->setGeometry(242, 2, 41, 29);
    ctl::Aligner::setAnchors(sePeriod, Qt::TopEdge | Qt::RightEdge);
    ctl::setHint(sePeriod, QString(), true);

    Panel7 = named(new ctl::Panel(PanelTime), "Panel7");
    Panel7->resize(380, 36);
    ctl::setBackground(Panel7, ctl::colors::silver);
    Panel7->setFont(barFont);
    ctl::setFontColor(Panel7, ctl::colors::black);
    ctl::Aligner::setAlign(Panel7, ctl::Align::Bottom);

    auto makeButton = [this](const char* name, const char* text, QRect at, const QPixmap& pic) {
        auto* b = named(new ctl::Button(QString::fromUtf8(text), Panel7), name);
        b->setGeometry(at);
        setPicture(b, pic);
        return b;
    };
    bStart = makeButton("bStart", "Start", {48, 4, 114, 28}, pictures::clockFace(16));
    ctl::setHint(bStart, QStringLiteral("F5"), true);
    bMatchPause = makeButton("bMatchPause", "Pause", {218, 4, 114, 28}, pictures::pauseSign(16));
    bMatchPause->setEnabled(false);
    ctl::setHint(bMatchPause, QStringLiteral("F7"), true);
    bStop = makeButton("bStop", "Stopp", {316, 4, 90, 28}, pictures::redCross(16));
    bStop->setEnabled(false);
    bStop->hide();
    ctl::setHint(bStop, QStringLiteral("F9"), false);
    bPereryvBreak =
        makeButton("bPereryvBreak", "Abbrechen", {126, 4, 127, 28}, pictures::prohibitionSign(16));
    bPereryvBreak->hide();
    ctl::setHint(bPereryvBreak, QStringLiteral("F5"), true);

    Panel2Labels = named(new ctl::Panel(PanelTime), "Panel2Labels");
    ctl::setBackground(Panel2Labels, ctl::colors::black);
    Panel2Labels->setBevels(ctl::Panel::Bevel::Lowered, ctl::Panel::Bevel::Lowered, 1);
    Panel2Labels->setFont(pixelFont(QStringLiteral("Arial Narrow"), 168, true));
    ctl::setFontColor(Panel2Labels, ctl::colors::green);
    ctl::Aligner::setAlign(Panel2Labels, ctl::Align::Client);

    auto makeTime = [this](const char* name, const char* text, int height, int pixels,
                           const char* hint) {
        auto* l = named(new ctl::Label(QString::fromLatin1(text), Panel2Labels), name);
        l->resize(l->width(), height);
        l->setAlignment(Qt::AlignCenter);
        l->setOpaque(true);
        l->setFont(pixelFont(QStringLiteral("Arial Narrow"), pixels, true));
        ctl::setBackground(l, ctl::colors::black);
        ctl::setFontColor(l, ctl::colors::grey);
        ctl::setHint(l, QString::fromLatin1(hint), true);
        return l;
    };
    LabelTimePeriod = makeTime("LabelTimePeriod", "20:00", 159, 168, "Drittel");
    ctl::Aligner::setAlign(LabelTimePeriod, ctl::Align::Top);
    LabelTimeFull = makeTime("LabelTimeFull", "0:00", 162, 125, "Spieltzeit");
    ctl::Aligner::setAlign(LabelTimeFull, ctl::Align::Bottom);

    ctl::Aligner::setAlign(PanelTime, ctl::Align::Client);
}

void TFormMain::setTabOrder() {
    const QList<QWidget*> order = {TeamName1,     bGoal1,      frames[2]->seTimeStraf,
                                   TeamName2,     bGoal2,      frames[5]->seTimeStraf,
                                   bStart,        bMatchPause, bStop,
                                   bPereryvBreak, sePeriod,    sePeriodTime,
                                   bNew};
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    bStart->setFocus();
}

void TFormMain::FormCreate() {
    TimerDateTimer(TimerDate);
    setWindowTitle(QApplication::applicationName() + QStringLiteral(" ") + windowTitle());
    helpFile_ = help::pageBeside(services_.executablePath);
}

void TFormMain::showSoundSwitch() {
    sbSound->drawGlyph(ImageList1, services_.sound && services_.sound->SoundOn() ? 1 : 0);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QWidget::closeEvent(event);
}

void TFormMain::FormClose() {
    // Nothing of the match may move while a failed save's message is open.
    for (ctl::Timer* timer : findChildren<ctl::Timer*>())
        timer->setEnabled(false);
    Q_EMIT closing();
}

void TFormMain::PanelTimeResize(QObject*) {
    LabelTimeFull->resize(LabelTimeFull->width(), Panel2Labels->height() / 2);
    LabelTimePeriod->resize(LabelTimePeriod->width(), LabelTimeFull->height());
    ctl::Aligner::relayout(Panel2Labels);
    // The size the width gives, unless the digits would then be cut at the
    // top and bottom (a wide, low window): then the largest that fits. The
    // game time lies over the countdown's lowest rows where they overlap.
    const int periodRows =
        std::min(LabelTimePeriod->height(), LabelTimeFull->y() - LabelTimePeriod->y());
    QFont full = LabelTimeFull->font();
    full.setPointSize(
        fittingPointSize(full, PanelTime->width() / 4, LabelTimeFull, LabelTimeFull->height()));
    LabelTimeFull->setFont(full);
    QFont period = LabelTimePeriod->font();
    period.setPointSize(
        fittingPointSize(period, PanelTime->width() / 3, LabelTimePeriod, periodRows));
    LabelTimePeriod->setFont(period);
    Panel2Labels->setFont(period);
}

void TFormMain::Panel7Resize(QObject*) {
    const int w = Panel7->width();
    const std::pair<ctl::Button*, int> centres[] = {
        {bStart, 105}, {bMatchPause, 275}, {bStop, 361}, {bPereryvBreak, 189}};
    for (const auto& [button, centre] : centres) {
        const int left =
            static_cast<int>(std::lround(double(centre) * w / 380.0)) - button->width() / 2;
        button->move(left, button->y());
    }
}

void TFormMain::TimerDateTimer(QObject*) {
    PanelDate->setCaption(wallClockText(QDateTime::currentDateTime(), QLocale()));
}

void TFormMain::sbSoundClick(QObject*) {
    if (!services_.sound)
        return;
    services_.sound->setSoundOn(!services_.sound->SoundOn());
    sbSound->drawGlyph(nullptr, -1);
    showSoundSwitch();
}

void TFormMain::bAudienceClick(QObject*) {
    audience_->toggle();
}

void TFormMain::Label5Click(QObject*) {
    if (services_.desktop)
        services_.desktop->open(QUrl(info::webAddress()));
}

void TFormMain::bInfoClick(QObject*) {
    info::show(messages_, this);
}

QStringList TFormMain::helpFiles() const {
    return help::places(helpFile_, services_.dataDir);
}

void TFormMain::Hilfe1Click() {
    help::show(helpFiles(), services_.desktop, messages_, this);
}

} // namespace glimdora
