// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/SafeFile.h"

#include "platform/core/FileUtente.h"

#include <QSaveFile>
#include <cerrno>

namespace platform {

SafeFile::SafeFile(const QString& path) : m_file(std::make_unique<QSaveFile>(path)) {}

// If the object is destroyed while still open (Commit never called, or never reached), cancelling
// discards the temporary file. The target keeps its old content. Commit leaves the file closed, so
// nothing is cancelled after it.
SafeFile::~SafeFile() {
    if (m_file->isOpen())
        m_file->cancelWriting();
}

bool SafeFile::Open() {
    // errno is cleared so that a value left by an earlier call is never taken as the reason for
    // this failure.
    errno = 0;
    if (m_file->open(QIODevice::WriteOnly))
        return true;
    return Fallito(errno);
}

QIODevice* SafeFile::Device() {
    return m_file.get();
}

bool SafeFile::Write(QByteArrayView data) {
    errno = 0;
    // A write that stores fewer bytes than given, or returns -1, counts as a failure.
    if (m_file->write(data.data(), data.size()) == data.size())
        return true;
    return Fallito(errno);
}

bool SafeFile::Commit() {
    // After any failure Fallito has already cancelled, so the file is closed here. The first
    // reason is then kept, and "file non aperto" is used only when none was recorded, as when Open
    // was never called.
    if (!m_file->isOpen()) {
        if (m_errore.isEmpty())
            m_errore = QStringLiteral("file non aperto");
        return false;
    }
    errno = 0;
    if (!m_file->flush())
        return Fallito(errno);
    errno = 0;
    if (m_file->commit())
        return true;
    return Fallito(errno);
}

void SafeFile::Cancel() {
    if (m_file->isOpen())
        m_file->cancelWriting();
}

QString SafeFile::ErrorString() const {
    return m_errore;
}

bool SafeFile::Fallito(int errnoSalvato) {
    // Keep the first reason: what follows a failed write is only its consequence.
    if (m_errore.isEmpty()) {
        m_errore = MotivoErrore(errnoSalvato);
        if (m_errore.isEmpty())
            m_errore = m_file->errorString();
        if (m_errore.isEmpty())
            m_errore = QStringLiteral("errore di scrittura");
    }
    // Any failure discards the temporary file at once. Later Write or Commit calls then fail
    // without replacing the first reason.
    Cancel();
    return false;
}

bool WriteFileSafely(const QString& path, QByteArrayView data, QString* errore) {
    SafeFile f(path);
    // The && chain stops at the first step that fails. The destructor of f then cancels whatever
    // is still open.
    const bool ok = f.Open() && f.Write(data) && f.Commit();
    if (!ok && errore)
        *errore = f.ErrorString();
    return ok;
}

} // namespace platform
