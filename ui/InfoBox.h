#pragma once

#include <QString>

class QWidget;

namespace glimdora {

class MessageBoxes;

// The information box behind the top bar's info sign, and the maker's web
// address that the logo opens.
namespace info {

QString webAddress();
QString text();
void show(MessageBoxes& messages, QWidget* parent);

} // namespace info
} // namespace glimdora
