// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/core/FileUtente.h"

#include <QFile>
#include <QList>
#include <QString>

// One statistics record: five 32-bit counters.
struct cRecordSpec {
    qint32 nVisualizzate = 0;
    qint32 nTralasciate = 0;
    qint32 nEsatte = 0;
    qint32 nSbagliate = 0;
    qint32 bnUltimoEsito = 0; // 2 = on the wrong-answer list
};

// The statistics file: 20-byte records, five little-endian 32-bit integers, record k for the
// question of code k. Every read and write goes straight to the file; nothing is cached, and every
// write reaches the disk before it returns (as the history's answers do), so a power cut cannot
// leave the two disagreeing. The file is never reached through a symbolic link.
class cRecordBase {
public:
    static constexpr int LunghezzaRecord = 20;

    cRecordBase() = default;
    ~cRecordBase();
    cRecordBase(const cRecordBase&) = delete;
    cRecordBase& operator=(const cRecordBase&) = delete;

    // False (store unchanged) when the file exists already; else opens, creating it.
    bool CreateNew(const QString& newFileName);
    // Writes nCount all-zero records from the start, as real data rather than a hole the disk may
    // not have room to fill later, and syncs them; false with Errore() when the disk refuses.
    bool Riempi(qint32 nCount);
    // False (store unchanged) when the file does not exist; else opens it.
    bool OpenExisting(const QString& existingFileName);
    void CloseRecordBase();

    // Bytes past the end read as zero. A closed store fails with error 52, a number below 1
    // with error 63.
    cRecordSpec ReadRecord(qint32 nPosition);
    // nCount records from nFirst in one read (for orderings that rank a whole bank); records
    // past the end read as zero. Errors as ReadRecord.
    QList<cRecordSpec> ReadRecords(qint32 nFirst, qint32 nCount);
    // The records the file holds now (a last partial one counts); 0 for a closed store.
    qint64 NumeroRecord() const {
        return m_file.isOpen() ? (m_file.size() + LunghezzaRecord - 1) / LunghezzaRecord : 0;
    }
    // A position past the end extends the file; skipped records read as zero. A failed write
    // (or sync) throws error 75 with the reason in Italian, also kept in Errore().
    void WriteRecord(qint32 nPosition, const cRecordSpec& oRecord);
    void ClearRecord(qint32 nPosition);

    QString FileName() const { return m_fileName; }
    bool Initialized() const { return m_file.isOpen(); }
    // True when the file could be opened for reading only: writes then fail with error 75.
    bool SolaLettura() const { return m_file.isOpen() && !m_file.isWritable(); }
    // Why the last open, write or sync failed, in Italian; empty after a success.
    QString Errore() const { return m_errore; }

    // Benchmarks: whether each write is synced to the disk (on by default).
    struct test {
        static void SetSincronizza(bool sincronizza);
    };

private:
    bool apri(const QString& path, platform::Creazione crea);
    void verifica(qint32 nPosition) const;
    // Writes at offset, zero-filling from the end of the file when offset lies past it; syncs.
    bool scrivi(qint64 offset, const char* dati, qint64 n);
    QFile m_file;
    QString m_fileName;
    QString m_errore;
};
