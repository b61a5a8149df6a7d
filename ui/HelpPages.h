#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace glimdora {

class Desktop;
class MessageBoxes;

// The help page (F1): HTML, named after the program as its settings are.
namespace help {

// The page beside the program.
QString pageBeside(const QString& executablePath);

// Where F1 looks for the page, in order: beside the program, then in the
// installed data folder under the program's name and, for a renamed
// program, under ours.
QStringList places(const QString& pageBeside, const QString& dataDir);

// Hands the first page found to the desktop; where none is, a message
// lists the places looked in.
void show(const QStringList& places, Desktop* desktop, MessageBoxes& messages, QWidget* parent);

} // namespace help
} // namespace glimdora
