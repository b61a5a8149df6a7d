#include "controls/Aligner.h"

#include "controls/Panel.h"

#include <QEvent>
#include <QWidget>

namespace ctl {

Aligner::Aligner(QWidget* parent) : QObject(parent), parent_(parent) {
    parent->installEventFilter(this);
}

Aligner* Aligner::of(QWidget* parent) {
    if (auto* a = parent->findChild<Aligner*>(QString(), Qt::FindDirectChildrenOnly))
        return a;
    return new Aligner(parent);
}

void Aligner::setAlign(QWidget* child, Align align) {
    Aligner* a = of(child->parentWidget());
    a->aligned_.append({child, align});
    a->layout();
}

void Aligner::setAnchors(QWidget* child, Qt::Edges edges) {
    QWidget* parent = child->parentWidget();
    Aligner* a = of(parent);
    const QRect g = child->geometry();
    a->anchored_.append(
        {child, edges, parent->width() - g.right() - 1, parent->height() - g.bottom() - 1});
}

void Aligner::relayout(QWidget* parent) {
    of(parent)->layout();
}

bool Aligner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent_ && event->type() == QEvent::Resize)
        layout();
    return QObject::eventFilter(watched, event);
}

void Aligner::layout() {
    int inset = 0;
    if (auto* panel = qobject_cast<Panel*>(parent_))
        inset = panel->inset();
    QRect free = parent_->rect().adjusted(inset, inset, -inset, -inset);
    for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (const auto& [w, align] : std::as_const(aligned_)) {
            if (align != pass)
                continue;
            QRect g;
            switch (align) {
            case Align::Top:
                g = QRect(free.left(), free.top(), free.width(), w->height());
                free.setTop(g.bottom() + 1);
                break;
            case Align::Bottom:
                g = QRect(free.left(), free.bottom() - w->height() + 1, free.width(), w->height());
                free.setBottom(g.top() - 1);
                break;
            case Align::Left:
                g = QRect(free.left(), free.top(), w->width(), free.height());
                free.setLeft(g.right() + 1);
                break;
            case Align::Right:
                g = QRect(free.right() - w->width() + 1, free.top(), w->width(), free.height());
                free.setRight(g.left() - 1);
                break;
            case Align::Client:
                g = free;
                break;
            case Align::None:
                break;
            }
            w->setGeometry(g);
        }
    }
    for (const Anchored& a : std::as_const(anchored_)) {
        QRect g = a.widget->geometry();
        const int right = parent_->width() - a.right - 1;
        const int bottom = parent_->height() - a.bottom - 1;
        const bool left = a.edges & Qt::LeftEdge;
        const bool top = a.edges & Qt::TopEdge;
        if (a.edges & Qt::RightEdge) {
            if (left)
                g.setRight(right);
            else
                g.moveRight(right);
        }
        if (a.edges & Qt::BottomEdge) {
            if (top)
                g.setBottom(bottom);
            else
                g.moveBottom(bottom);
        }
        a.widget->setGeometry(g);
    }
}

} // namespace ctl
