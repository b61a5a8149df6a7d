#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

namespace glimdora {

// The journal's files in one folder, all named after the program: KEY.journal
// (the match), KEY.journal.bak (the one kept when it was not restored) and
// KEY.journal.lock (held while a copy of the program keeps the journal; a
// copy that ended without closing leaves it stale, and the next one takes
// it over).
class JournalFile {
public:
    JournalFile(QString folder, const QString& key);
    ~JournalFile();

    // The per-user data folder: QStandardPaths::AppDataLocation.
    static QString standardFolder();

    QString folder() const { return folder_; }
    QString path() const { return path_; }
    QString backupPath() const { return path_ + QStringLiteral(".bak"); }

    // False when another running copy holds the journal.
    bool lock();
    bool locked() const { return lock_ && lock_->isLocked(); }

    // The journal's bytes, or nothing when there is none (or it cannot be
    // read, or is larger than a journal can be).
    std::optional<QByteArray> read() const;
    // Writes a complete new file in place of the old one; on failure the
    // old one stays and `error` tells the system's reason.
    bool write(const QByteArray& bytes, QString* error);
    // Moves the journal to the backup, replacing an older backup.
    void keepAsBackup();
    // Removes the journal, its backup, the lock and the folder when that
    // is left empty.
    void removeAll();

private:
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace glimdora
