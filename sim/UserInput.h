#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QAction;
class QWidget;

namespace glimdora::sim {

// A person's mouse and keyboard on the real widgets, as Qt input events.
// Nothing happens where a person could not reach the control: hidden,
// disabled (or inside something disabled), or behind a modal window.
class UserInput {
public:
    static bool reachable(const QWidget* widget);

    static bool click(QWidget* widget);
    // Pressed over the widget and released over it, or away from it.
    static bool mouse(QWidget* widget, Qt::MouseButton button, bool away);
    static bool doubleClick(QWidget* widget);
    // A double click on a table's row (its first cell), scrolled into view.
    static bool doubleClickRow(QWidget* table, int row);

    // Opens the menus the item lies in (each learns it is about to show)
    // and clicks the item, if it is shown enabled there.
    static bool chooseMenuItem(QAction* action);

    // Moves the focus to the widget with the keyboard, which selects an
    // edit field's whole text. False where the focus cannot go.
    static bool focus(QWidget* widget);
    // Clears the focused field's selection and types text, one key at a time.
    static void type(const QString& text);

    // "F5", "Alt+1", "Shift+F5", "Space", "a", "Alt+Keypad+1", ... at the
    // keyboard focus.
    // False when the text names no key.
    static bool key(const QString& keys);

    // The window that receives the keyboard now: an open modal one, else
    // the active one.
    static QWidget* keyboardWindow();

private:
    // Sends the clicks to w at the point; the second only while reached
    // can still be reached.
    static bool doubleClickAt(QWidget* w, QPoint at, const QWidget* reached);
};

} // namespace glimdora::sim
