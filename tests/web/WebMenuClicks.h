#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>

// The network part of a menu as a person uses it, for the menu's tests.
namespace webtest {

// Opens the menu and clicks the action.
inline void click(QMenu& menu, QAction* action) {
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    QCoreApplication::processEvents();
}

// The addresses the menu lists now.
inline QStringList addresses(QMenu& menu) {
    QStringList list;
    for (QAction* a : menu.actions())
        if (a->objectName() == QLatin1String("WebAddress") && a->isVisible())
            list.append(a->text());
    return list;
}

} // namespace webtest
