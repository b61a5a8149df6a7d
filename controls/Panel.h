#pragma once

#include <QWidget>

namespace ctl {

// A bevelled panel with an optional one-line caption centred in it. It
// reports every mouse release: a left release wherever the pointer is (the
// panel holds the mouse from the press), any other button only when it is
// released over the panel. Children aligned to its edges (see Aligner)
// stay inside its bevels.
class Panel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    void setBevels(Bevel outer, Bevel inner, int width = 1);
    // Pixels between the panel's edge and its aligned children.
    int inset() const;

Q_SIGNALS:
    void mouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint pos);
    void resized(QObject* sender);
    void captionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
    int bevelWidth_ = 1;
};

} // namespace ctl
