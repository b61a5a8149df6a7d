#include "journal/JournalFile.h"

#include "journal/JournalFormat.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace glimdora {

JournalFile::JournalFile(QString folder, const QString& key)
    : folder_(std::move(folder)), path_(QDir(folder_).filePath(key + QStringLiteral(".journal"))) {}

JournalFile::~JournalFile() = default;

QString JournalFile::standardFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool JournalFile::lock() {
    if (locked())
        return true;
    // A folder that cannot be made leaves nothing to share with another
    // copy: the writes will fail and say so.
    if (!QDir().mkpath(folder_))
        return true;
    lock_ = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
    // Held for the whole evening: it goes stale only when its process is
    // gone, never by its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    // A lock that cannot be made at all (an unwritable folder) is not
    // another copy.
    const bool other = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return !other;
}

std::optional<QByteArray> JournalFile::read() const {
    QFile f(path_);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A larger file is read only as far as shows it is not a journal.
    return f.read(kJournalLargest + 1);
}

bool JournalFile::write(const QByteArray& bytes, QString* error) {
    // A folder that cannot be made shows in the file's own error.
    QDir().mkpath(folder_);
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

void JournalFile::keepAsBackup() {
    QFile::remove(backupPath());
    QFile::rename(path_, backupPath());
}

void JournalFile::removeAll() {
    QFile::remove(path_);
    QFile::remove(backupPath());
    // The lock goes with it, and the folder we made, unless someone else's
    // files are in it.
    lock_.reset();
    QDir().rmdir(folder_);
}

} // namespace glimdora
