// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>

// Text files of the programs: Windows-1252, lines ending in CR LF (a lone LF is accepted too).
namespace ModFileTesto {

// Reads lines from a device in chunks, without the line end. Memory use is one chunk plus the
// longest line; a reader given a longest line stops at a line beyond it instead.
class cLettoreRighe {
public:
    explicit cLettoreRighe(QIODevice& device, qsizetype chunk = 1 << 20, qsizetype massimo = -1);
    // The next line as a view valid until the next call; false at the end of the data, and at
    // a line longer than the longest allowed (TroppoLunga() then tells).
    bool Prossima(QByteArrayView& riga);
    bool Prossima(QByteArray& riga);
    // 1-based number of the line returned last, or of the line too long.
    qint64 NumeroRiga() const { return m_numero; }
    bool TroppoLunga() const { return m_troppoLunga; }

private:
    bool riempi();
    QIODevice& m_dev;
    qsizetype m_chunk;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qsizetype m_len = 0;
    QByteArray m_lunga;
    bool m_fine = false;
    qint64 m_numero = 0;
    qsizetype m_massimo;
    bool m_troppoLunga = false;
};

// All lines of a file; false when it cannot be opened.
bool LeggiRighe(const QString& path, QList<QByteArray>& righe);

// Writes the lines, each followed by CR LF, through a safe save: on failure the previous file
// stays intact and errore (when given) says why.
bool ScriviRighe(const QString& path, const QList<QByteArray>& righe, QString* errore = nullptr);

// Appends one line and CR LF, creating the file when missing (owner-only in an installed copy);
// false on any failure, *motivo saying why. A symbolic link in the file's place is not followed.
bool AccodaRiga(const QString& path, const QByteArray& riga, QString* motivo = nullptr);

} // namespace ModFileTesto
