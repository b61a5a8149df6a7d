#pragma once

#include <QObject>

class QWidget;

namespace ctl {

enum class Align { None, Top, Bottom, Left, Right, Client };

// Places children the way the window was designed: aligned children fill
// an edge or the rest of their parent (top, then bottom, left, right and
// client, each in the order they were aligned); anchored children keep
// their distance to the named edges when the parent is resized.
class Aligner : public QObject {
    Q_OBJECT
public:
    static void setAlign(QWidget* child, Align align);
    // Records the distances to the parent's edges as they are now.
    static void setAnchors(QWidget* child, Qt::Edges edges);

    // Lays the parent's children out at once.
    static void relayout(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Aligner(QWidget* parent);
    static Aligner* of(QWidget* parent);
    void layout();

    struct Anchored {
        QWidget* widget;
        Qt::Edges edges;
        int right;
        int bottom;
    };
    QWidget* parent_;
    QList<QPair<QWidget*, Align>> aligned_;
    QList<Anchored> anchored_;
};

} // namespace ctl
