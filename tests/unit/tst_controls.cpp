#include "controls/Button.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/Panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

using ctl::Button;
using ctl::Image;
using ctl::Label;
using ctl::Panel;

namespace {

// Delivers one event straight to w with no hit test, so a position outside the widget still
// reaches it and the control itself has to judge the point.
void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint pos) {
    // Qt reports the buttons down after the event: a release no longer includes its own button, a
    // press or double click does.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier,
                  QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(w, &e);
}

// Press and release, the release at `releaseAt` (outside when off the widget).
void click(QWidget* w, Qt::MouseButton button, QPoint releaseAt) {
    send(w, QEvent::MouseButtonPress, button, w->rect().center());
    send(w, QEvent::MouseButtonRelease, button, releaseAt);
}

// What the window system sends for a double click.
void doubleClick(QWidget* w, Qt::MouseButton button) {
    // Qt replaces the second press with a DblClick event, so a control sees two releases but just
    // one MouseButtonPress. A control that counts releases reports 2 here, one that counts whole
    // clicks reports 1.
    const QPoint c = w->rect().center();
    send(w, QEvent::MouseButtonPress, button, c);
    send(w, QEvent::MouseButtonRelease, button, c);
    send(w, QEvent::MouseButtonDblClick, button, c);
    send(w, QEvent::MouseButtonRelease, button, c);
}

} // namespace

// Qt Test runs these slots in declared order. Each one builds its own window on the stack, and
// that window, as parent, deletes the control made with new, so no widget state passes from one
// test to the next.
class TestControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clickInCodeIgnoresTheButtonsState();
    void enterAndSpacePressTheFocusedButton();
    void panelReportsReleases_data();
    void panelReportsReleases();
    void doubleClickOnImageIsOneClick();
    void labelRepaintsOnlyTheCharactersThatChange();
};

void TestControls::clickInCodeIgnoresTheButtonsState() {
    QWidget window;
    auto* button = new Button(QStringLiteral("Start"), &window);
    QSignalSpy activated(button, &Button::activated);
    // The two obstacles are tried one at a time: disabled first, then enabled but hidden. Each
    // clickInCode must still emit activated, giving 2.
    button->setEnabled(false);
    button->clickInCode();
    button->setEnabled(true);
    button->hide();
    button->clickInCode();
    QCOMPARE(activated.size(), 2);
    QCOMPARE(activated.at(0).at(0).value<QObject*>(), button);
    // A person's click on a disabled button does nothing.
    window.show();
    // An explicitly hidden child stays hidden when its parent is shown, so the earlier hide has to
    // be undone here before a mouse click can mean anything.
    button->show();
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(activated.size(), 2);
    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(activated.size(), 3);
}

void TestControls::enterAndSpacePressTheFocusedButton() {
    QWidget window;
    auto* button = new Button(QStringLiteral("Pause"), &window);
    window.show();
    // A widget gains real keyboard focus only while its window is active, so this has to come with
    // setFocus before the keys are sent.
    QApplication::setActiveWindow(&window);
    button->setFocus();
    QSignalSpy activated(button, &Button::activated);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    // The keypad's Enter is a different key code from Return and carries KeypadModifier, so that
    // modifier has to be let through while Shift, below, is not.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(activated.size(), 3);
    // With a modifier Enter is not a press.
    QTest::keyClick(button, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(activated.size(), 3);
}

// Feeds panelReportsReleases one row at a time. Values are matched to columns by position, so the
// order of the << operands must follow the addColumn calls. The button travels as an int and is
// cast back by the test.
void TestControls::panelReportsReleases_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("away");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("releases");
    // The panel holds the mouse from a left press: its release counts anywhere.
    QTest::newRow("left over it") << int(Qt::LeftButton) << false << false << 1;
    QTest::newRow("left away") << int(Qt::LeftButton) << true << false << 1;
    QTest::newRow("right over it") << int(Qt::RightButton) << false << false << 1;
    // Unlike the left button, a right press does not hold the mouse, so its release counts only
    // over the panel.
    QTest::newRow("right away") << int(Qt::RightButton) << true << false << 0;
    QTest::newRow("middle over it") << int(Qt::MiddleButton) << false << false << 1;
    // Every release of a double click counts.
    QTest::newRow("left double") << int(Qt::LeftButton) << false << true << 2;
    QTest::newRow("right double") << int(Qt::RightButton) << false << true << 2;
}

void TestControls::panelReportsReleases() {
    QFETCH(int, button);
    QFETCH(bool, away);
    QFETCH(bool, twice);
    QFETCH(int, releases);
    QWidget window;
    auto* panel = new Panel(&window);
    // With the panel at (10, 10), the away point (-40, -40) in its own coordinates is (-30, -30)
    // in the window: outside both the panel and the window.
    panel->setGeometry(10, 10, 100, 80);
    window.show();
    QSignalSpy up(panel, &Panel::mouseUp);
    const auto b = static_cast<Qt::MouseButton>(button);
    if (twice)
        doubleClick(panel, b);
    else
        click(panel, b, away ? QPoint(-40, -40) : panel->rect().center());
    QCOMPARE(up.size(), releases);
    // std::as_const keeps the range loop from detaching, that is copying, the spy's list. Each
    // release must name the panel and the button that was released.
    for (const auto& args : std::as_const(up)) {
        QCOMPARE(args.at(0).value<QObject*>(), panel);
        QCOMPARE(args.at(1).value<Qt::MouseButton>(), b);
    }
}

void TestControls::doubleClickOnImageIsOneClick() {
    QWidget window;
    auto* image = new Image(&window);
    image->setGeometry(0, 0, 28, 28);
    window.show();
    QSignalSpy clicked(image, &Image::clicked);
    doubleClick(image, Qt::LeftButton);
    // The two releases of the double click must add up to a single clicked signal.
    QCOMPARE(clicked.size(), 1);
    // Only a left press and release over it is a click.
    click(image, Qt::LeftButton, QPoint(-40, -40));
    click(image, Qt::RightButton, image->rect().center());
    QCOMPARE(clicked.size(), 1);
    // A plain click still counts after the double click and the two rejected ones, so none of them
    // may leave state behind that swallows it.
    click(image, Qt::LeftButton, image->rect().center());
    QCOMPARE(clicked.size(), 2);
}

namespace {
// What the paint events of a widget covered since the last look.
class PaintedArea : public QObject {
public:
    // Returns the gathered region and empties it, so each call covers only the paints since the
    // previous one.
    QRegion take() { return std::exchange(area_, QRegion()); }

protected:
    // Runs before the label gets the event. Returning false passes it on, so the label still
    // paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            area_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion area_;
};
} // namespace

void TestControls::labelRepaintsOnlyTheCharactersThatChange() {
    QWidget window;
    auto* label = new Label(QStringLiteral("59.9"), &window);
    label->setGeometry(0, 0, 600, 150);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(120);
    label->setFont(font);
    label->setRepaintChangedOnly(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintedArea painted;
    label->installEventFilter(&painted);
    QCoreApplication::processEvents();
    painted.take();
    QSignalSpy changed(label, &Label::captionChanged);
    // The label finds its changed part once the event loop runs, and that
    // asks for the paint: two turns of the loop.
    const auto settle = [] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };

    // The last digit: a strip over it, the full height, nothing on the left.
    label->setCaption(QStringLiteral("59.8"));
    settle();
    QCOMPARE(label->text(), QStringLiteral("59.8"));
    QCOMPARE(changed.size(), 1);
    const QRect strip = painted.take().boundingRect();
    QVERIFY2(strip.width() < label->width() / 4, qPrintable(QString::number(strip.width())));
    QCOMPARE(strip.height(), label->height());
    QVERIFY(strip.left() > label->width() / 2);
    // In a larger font the caption is laid out anew: a strip over the
    // last digit again, now wider.
    font.setPixelSize(140);
    label->setFont(font);
    settle();
    painted.take();
    label->setCaption(QStringLiteral("59.7"));
    settle();
    const QRect larger = painted.take().boundingRect();
    QVERIFY2(larger.width() < label->width() / 4, qPrintable(QString::number(larger.width())));
    QVERIFY(larger.width() > strip.width());
    QVERIFY(larger.left() > label->width() / 2);
    // Another length moves every character: all of it.
    label->setCaption(QStringLiteral("159.8"));
    settle();
    QCOMPARE(painted.take().boundingRect(), label->rect());
    // Hidden, nothing is painted; shown again, the new text is.
    label->hide();
    label->setCaption(QStringLiteral("159.7"));
    label->show();
    settle();
    QCOMPARE(painted.take().boundingRect(), label->rect());
    // A paint before the label finds its part draws the caption of that
    // moment: what it drew is painted again, even when the caption goes
    // back to the one before.
    label->setCaption(QStringLiteral("159.6"));
    const QRect right(label->width() / 2, 0, label->width() - label->width() / 2, label->height());
    label->repaint(right);
    painted.take();
    label->setCaption(QStringLiteral("159.7"));
    settle();
    QVERIFY(painted.take().contains(right));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
