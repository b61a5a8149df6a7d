#pragma once

#include <QString>

#include <optional>

class QSettings;

namespace glimdora {

// Where a whole number kept as text is taken.
enum class WholeAsText {
    // From either store: the file store keeps every value as text, and a
    // text in the registry is read as well.
    Read,
    // From the file store only: in the registry a whole number is a DWORD,
    // and a text there is of the wrong type.
    FileStoreOnly,
};

// A whole number in the signed 32-bit range as the registry (an int) or the
// file store (text) keeps it; a value written in this run comes back as an
// int on both. Nothing when it is absent or of another type.
std::optional<int> readStoredWhole(const QSettings& store, const QString& name, WholeAsText text);

} // namespace glimdora
