#include "sim/AudienceCheck.h"

#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/Props.h"
#include "controls/SpinEdit.h"
#include "controls/Timer.h"
#include "engine/MatchRules.h"
#include "engine/MatchSnapshot.h"
#include "sim/Properties.h"
#include "ui/AudienceDisplay.h"
#include "ui/AudienceText.h"
#include "ui/FAudience.h"
#include "ui/FMain.h"
#include "ui/FrameStraf.h"
#include "ui/Program.h"

#include <QLineEdit>

namespace glimdora::sim {

namespace {
class Differences {
public:
    void text(const AudienceText* t, const QString& expected) {
        if (t->text() != expected)
            out.append(QStringLiteral("%1 caption %2, expected %3")
                           .arg(t->objectName(), t->text(), expected));
    }
    void color(const AudienceText* t, const QColor& expected) {
        if (ctl::fontColor(t).rgb() != expected.rgb())
            out.append(QStringLiteral("%1 color %2, expected %3")
                           .arg(t->objectName(), Properties::colorName(ctl::fontColor(t)),
                                Properties::colorName(expected)));
    }
    void shown(const AudienceText* t, bool expected) {
        if (t->isHidden() == expected)
            out.append(QStringLiteral("%1 visible %2, expected %3")
                           .arg(t->objectName())
                           .arg(int(!t->isHidden()))
                           .arg(int(expected)));
    }
    QStringList out;
};
} // namespace

QStringList audienceAgainstSnapshot(const TFormAudience& a, const MatchSnapshot& s) {
    Differences d;
    d.text(a.Team1, s.team1);
    d.text(a.Team2, s.team2);
    d.text(a.Goal1, QString::number(s.score1));
    d.text(a.Goal2, QString::number(s.score2));
    d.text(a.Period, s.intermission ? QStringLiteral("Pause") : rules::periodName(s.period));
    d.text(a.Time, s.intermission ? FormatClock(s.intermissionLeft) : s.periodText);
    d.color(a.Time, s.intermission ? ctl::colors::green : s.periodColor);
    for (int i = 0; i < 6; ++i) {
        d.shown(a.Strafe[i], s.slots[i].active);
        if (s.slots[i].active)
            d.text(a.Strafe[i], FormatClock(s.slots[i].secondsLeft));
    }
    return d.out;
}

QStringList audienceAgainstMainWindow(const Program& program) {
    const TFormMain& m = program.mainWindow();
    const TFormAudience& a = *m.audience().window();
    Differences d;
    d.text(a.Team1, m.TeamName1->text());
    d.text(a.Team2, m.TeamName2->text());
    d.text(a.Goal1, m.Goal1->caption());
    d.text(a.Goal2, m.Goal2->caption());
    const bool intermission = m.LabelTimePeriod->isHidden();
    d.text(a.Period,
           intermission ? QStringLiteral("Pause") : rules::periodName(m.sePeriod->value()));
    if (intermission) {
        d.text(a.Time, m.Panel2Labels->caption());
        d.color(a.Time, ctl::fontColor(m.Panel2Labels));
    } else {
        d.text(a.Time, m.LabelTimePeriod->caption());
        d.color(a.Time, ctl::fontColor(m.LabelTimePeriod));
    }
    for (int i = 0; i < 6; ++i) {
        const bool active = ctl::tag(m.frames[i]->Image1) == 1;
        d.shown(a.Strafe[i], active);
        if (active)
            d.text(a.Strafe[i], m.frames[i]->LabTimeStraf->caption());
    }
    return d.out;
}

} // namespace glimdora::sim
