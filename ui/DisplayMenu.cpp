#include "ui/DisplayMenu.h"

#include "settings/AudiencePlacement.h"
#include "ui/AudienceDisplay.h"
#include "ui/FAudience.h"

#include <QActionGroup>
#include <QMenu>

namespace glimdora {

QMenu* buildDisplayMenu(AudienceDisplay& display, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("Anzeige"), parent);
    menu->setObjectName(QStringLiteral("mAnzeigeMenu"));

    // F8 itself is the hidden menu's; here it is only named.
    QAction* toggle = menu->addAction(QStringLiteral("Zuschaueranzeige\tF8"));
    toggle->setObjectName(QStringLiteral("mAudienceToggle"));
    toggle->setCheckable(true);
    QObject::connect(toggle, &QAction::triggered, &display, [&display] { display.toggle(); });
    QObject::connect(&display, &AudienceDisplay::openChanged, toggle, &QAction::setChecked);

    QMenu* margin = menu->addMenu(QStringLiteral("Rand"));
    margin->setObjectName(QStringLiteral("mAudienceMargin"));
    auto* group = new QActionGroup(margin);
    for (int percent = 0; percent <= AudiencePlacement::kLargestMargin; ++percent) {
        QAction* a = margin->addAction(QStringLiteral("%1 %").arg(percent));
        a->setObjectName(QStringLiteral("mMargin%1").arg(percent));
        a->setCheckable(true);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, &display,
                         [&display, percent] { display.setMarginPercent(percent); });
    }
    // Ticks the margin in force whenever the menu opens (the stored one
    // is read after the menu is built).
    QObject::connect(menu, &QMenu::aboutToShow, margin, [&display, margin] {
        const int now = display.window()->marginPercent();
        const QList<QAction*> items = margin->actions();
        if (now >= 0 && now < items.size())
            items[now]->setChecked(true);
    });
    menu->addSeparator();
    return menu;
}

} // namespace glimdora
