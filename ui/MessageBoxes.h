#pragma once

#include <QString>

class QWidget;

namespace glimdora {

// The program's message boxes. Each but the notice returns when the person
// has closed it; tests put a recorder in their place.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void critical(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question with two answers, the first one the default; true for it.
    virtual bool question(QWidget* parent, const QString& title, const QString& text,
                          const QString& yes, const QString& no) = 0;
    // A warning that blocks nothing: it returns at once and the box stays
    // until it is closed. The box is found by its name.
    virtual void notice(QWidget* parent, const QString& name, const QString& title,
                        const QString& text) = 0;
};

// Qt's standard message boxes, modal with an OK button (the notice is not
// modal).
class QtMessageBoxes final : public MessageBoxes {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void critical(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                  const QString& no) override;
    void notice(QWidget* parent, const QString& name, const QString& title,
                const QString& text) override;
};

} // namespace glimdora
