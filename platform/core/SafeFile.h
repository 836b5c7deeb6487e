// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArrayView>
#include <QString>
#include <memory>

class QIODevice;
class QSaveFile;

namespace platform {

// Writes a whole file so that a failed write never replaces a good one: the content goes to a
// temporary file beside the target, which takes the target's place only once every byte has been
// written and flushed. QSaveFile::commit() alone can report success after a flush that failed half
// way (a full disk, a file size limit) and put the short file in place, so Commit() checks the
// flush first. A SafeFile destroyed without Commit() replaces nothing.
class SafeFile {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool Open();                     // false: ErrorString() says why
    QIODevice* Device();             // to stream into (a zip archive, an XML writer...)
    bool Write(QByteArrayView data); // false on a short write
    bool Commit();                   // false: the previous file is left as it was
    void Cancel();
    // Why the last step failed, in Italian where the system's reason is a known one
    // ("spazio esaurito", "permesso negato", ...).
    QString ErrorString() const;

private:
    bool Fallito(int errnoSalvato);

    std::unique_ptr<QSaveFile> m_file;
    QString m_errore;
};

// The whole content in one go; false leaves the previous file intact and puts the reason in
// *errore when given.
bool WriteFileSafely(const QString& path, QByteArrayView data, QString* errore = nullptr);

} // namespace platform
