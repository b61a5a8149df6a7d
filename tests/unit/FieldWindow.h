#pragma once

#include "controls/Beep.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// A shown, active window with one input field and a button to move the
// focus to; it counts the beeps the field gives.
template <class Field> struct FieldWindow {
    QWidget window;
    Field* field;
    QLineEdit* editor; // where the keys go
    QPushButton* other = new QPushButton(QStringLiteral("other"), &window);
    int beeps = 0;

    template <class Make, class EditorOf>
    FieldWindow(Make make, EditorOf editorOf, int width)
        : field(make(&window)), editor(editorOf(field)) {
        field->setGeometry(0, 0, width, 24);
        other->setGeometry(0, 30, 60, 24);
        window.show();
        QApplication::setActiveWindow(&window);
        ctl::setBeepHandler([this] { ++beeps; });
    }
    ~FieldWindow() { ctl::setBeepHandler({}); }
    FieldWindow(const FieldWindow&) = delete;
    FieldWindow& operator=(const FieldWindow&) = delete;

    // The field entered with the keyboard, its text typed over.
    void type(const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::keyClick(editor, c.toLatin1());
    }
    void leave() { other->setFocus(Qt::TabFocusReason); }
};
