#pragma once

#include <QString>

class QSettings;

namespace glimdora {

// Whether the scoreboard is served to the network, and on which port:
// two whole numbers beside the other settings under the same key, `Web`
// (0 or 1) and `WebPort`. They are read on their own, so a bad or missing
// value among the others never touches them, nor they the others.
struct WebSettings {
    static constexpr int kDefaultPort = 8080;

    bool on = false;
    int port = kDefaultPort;
    // Either value was in the store, or the switch was used: they are
    // written back with the others. Until then nothing is added.
    bool stored = false;

    // Each value that is absent or out of range keeps its default.
    static WebSettings read(const QSettings& store);
    void write(QSettings& store) const;

    // The same under a key, on their own: what is stored besides stays.
    static WebSettings load(const QString& key);
    bool save(const QString& key) const;
};

} // namespace glimdora
