#pragma once

#include <QString>

namespace glimdora {

// Whether the scoreboard is served to the network, and on which port:
// two whole numbers beside the other settings under the same key, `Web`
// (0 or 1) and `WebPort`. They are read on their own, so a bad or missing
// value among the others never touches them, nor they the others.
struct WebSettings {
    static constexpr int kDefaultPort = 8080;

    bool on = false;
    int port = kDefaultPort;
    // Either value was in the store: they are written back at the end.
    bool stored = false;

    // Each value that is absent or out of range keeps its default.
    static WebSettings load(const QString& key);
    // Writes both values into what is stored under the key, keeping the rest.
    bool save(const QString& key) const;
};

} // namespace glimdora
