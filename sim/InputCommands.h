#pragma once

#include <QString>

#include <optional>

namespace glimdora::sim {

class ControlNames;

// The scenario language's input commands: press, click, key, type, focus,
// mouse, dblclick, choose and resize. Empty for any other verb; otherwise whether
// the line was understood.
std::optional<bool> runInputCommand(const ControlNames& names, const QString& verb,
                                    const QString& rest);

} // namespace glimdora::sim
