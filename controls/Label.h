#pragma once

#include <QLabel>
#include <QRegion>

#include <vector>

namespace ctl {

// A text label. Opaque labels fill their background with the parent's
// colour; an engraved label is drawn in the greyed style of a disabled
// label whatever its font colour.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString& caption, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    void setOpaque(bool opaque);
    void setEngraved(bool engraved);
    // A new caption repaints only the characters that changed, when the
    // others keep their places (a clock's digits): for a caption that
    // changes ten times a second in large digits.
    void setRepaintChangedOnly(bool on) { changedOnly_ = on; }

Q_SIGNALS:
    void clicked(QObject* sender);
    void captionChanged();
    void doubleClicked(QObject* sender);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Repaints what differs between the caption shown and the caption now.
    void repaintChanged();
    // The part of the label that differs between the two captions, or an
    // empty rectangle when all of it may.
    QRect changedPart(const QString& before, const QString& after);

    // The last caption changedPart() laid out, kept for the next change:
    // one layout a tick rather than two.
    struct Carets {
        QString text;
        std::vector<int> positions;
        int slack = 0;
    };
    Carets carets_;
    QString shown_;              // the caption on the screen while a repaint is queued
    QRegion paintedWhileQueued_; // drawn meanwhile, with a later caption
    bool repaintQueued_ = false;
    bool engraved_ = false;
    bool changedOnly_ = false;
    bool pressed_ = false;
};

} // namespace ctl
