/*
 * Translates between control names in text and the live objects of the program. find() first tries
 * the names of whole windows, then splits "scope.control", picks the scope and searches below it;
 * a name without a dot is looked up in the main window. nameOf() goes the other way, climbing the
 * parents until it meets a frame, form or message box to use as the prefix. The two must stay in
 * step: a form added to one needs its place in the other.
 */
#include "sim/ControlNames.h"

#include "controls/SpinEdit.h"
#include "ui/AudienceDisplay.h"
#include "ui/FAudience.h"
#include "ui/FKorrektur.h"
#include "ui/FMain.h"
#include "ui/FPereryv.h"
#include "ui/FReport.h"
#include "ui/FTorDetails.h"
#include "ui/FrameStraf.h"
#include "ui/Program.h"
#include "ui/ReportPart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace glimdora::sim {

QObject* ControlNames::find(const QString& name) const {
    QObject* main = &program_.mainWindow();
    QObject* dialog = &program_.dialog();
    QObject* korrektur = &program_.korrektur();
    if (name == u"FormMain")
        return main;
    if (name == u"FormPereryv")
        return dialog;
    if (name == u"FormKorrektur")
        return korrektur;
    QObject* audience = program_.mainWindow().audience().window();
    if (name == u"FormAudience")
        return audience;
    // The cast gives null when no modal window is open or when the one in front is of another
    // kind.
    if (name == u"MessageBox")
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QObject* report = &program_.report().window();
    if (name == u"FormReport")
        return report;
    if (name == u"FormTor")
        return qobject_cast<TFormTorDetails*>(QApplication::activeModalWidget());
    // "a.b.c" has too many parts, while "a.", ".b" and an empty name each leave an empty part;
    // none of them names a control.
    const QStringList parts = name.split(u'.');
    if (parts.size() > 2 || parts.contains(QString()))
        return nullptr;
    QObject* scope = main;
    if (parts.size() == 2) {
        if (parts[0] == u"FormPereryv")
            scope = dialog;
        else if (parts[0] == u"FormKorrektur")
            scope = korrektur;
        else if (parts[0] == u"FormAudience")
            scope = audience;
        else if (parts[0] == u"MessageBox" || parts[0] == u"FormTor")
            scope = find(parts[0]);
        else if (parts[0] == u"FormReport")
            scope = report;
        else
            scope = main->findChild<TFrame1*>(parts[0]);
        // Reached for an unknown frame, or for a window that is not there at the moment.
        if (!scope)
            return nullptr;
    }
    // findChild() looks at descendants and not at the scope itself, so the scope's own name is
    // compared first.
    if (scope->objectName() == parts.last())
        return scope;
    if (qobject_cast<QMessageBox*>(scope)) {
        // Qt leaves a box's buttons unnamed: they go by their text.
        for (QAbstractButton* button : scope->findChildren<QAbstractButton*>()) {
            // The mnemonic mark is dropped from a copy of the text, so a button labelled "&Yes" is
            // found as "MessageBox.Yes".
            if (button->objectName().isEmpty() && button->text().remove(u'&') == parts.last())
                return button;
        }
    }
    return scope->findChild<QObject*>(parts.last());
}

QString ControlNames::nameOf(const QObject* object) const {
    if (!object)
        return QStringLiteral("-");
    // A field's inner editor stands for the field.
    if (auto* field = qobject_cast<const ctl::SpinEdit*>(object->parent());
        field && static_cast<const QObject*>(field->editor()) == object)
        object = field;
    QString name = object->objectName();
    // The climb starts at the parent, so a form gives its bare name. The nearest match wins: an
    // image in a frame becomes "Frame21.Image1". The main window is not among the types tested, so
    // its direct controls keep their bare names.
    for (const QObject* p = object->parent(); p; p = p->parent()) {
        if (qobject_cast<const TFrame1*>(p) || qobject_cast<const TFormPereryv*>(p) ||
            qobject_cast<const TFormKorrektur*>(p) || qobject_cast<const TFormAudience*>(p) ||
            qobject_cast<const TFormReport*>(p) || qobject_cast<const TFormTorDetails*>(p)) {
            name = p->objectName() + u'.' + name;
            break;
        }
        if (qobject_cast<const QMessageBox*>(p)) {
            // Qt leaves a box's buttons unnamed: they go by their text.
            if (auto* button = qobject_cast<const QAbstractButton*>(object);
                button && name.isEmpty())
                name = button->text().remove(u'&');
            name = QStringLiteral("MessageBox.") + name;
            break;
        }
    }
    return name.isEmpty() ? QStringLiteral("?") : name;
}

} // namespace glimdora::sim
