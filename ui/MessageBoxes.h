#pragma once

#include <QString>

class QWidget;

namespace glimdora {

// The program's message boxes. Each returns when the person has closed it;
// tests put a recorder in their place.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void critical(QWidget* parent, const QString& title, const QString& text) = 0;
};

// Qt's standard message boxes, modal, with an OK button.
class QtMessageBoxes final : public MessageBoxes {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void critical(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace glimdora
