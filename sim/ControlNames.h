#pragma once

#include <QString>

class QObject;
class QWidget;

namespace glimdora {
class Program;
}

namespace glimdora::sim {

// Controls by the names the program gives them: "bStart", "Frame21.Image1",
// "FormPereryv.bOK", "FormKorrektur.edDrittel", "FormMain", "FormPereryv",
// "FormKorrektur", and "MessageBox" for a standard message box that is open.
class ControlNames {
public:
    explicit ControlNames(const Program& program) : program_(program) {}

    QObject* find(const QString& name) const;
    // The name of a control as find() takes it; "-" for none.
    QString nameOf(const QObject* object) const;

private:
    const Program& program_;
};

} // namespace glimdora::sim
