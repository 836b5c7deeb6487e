// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cRecordBase.h"

#include "platform/core/FileUtente.h"
#include "platform/core/cErrore.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <type_traits>

namespace {
// Reads the five counters at offsets 0, 4, 8, 12 and 16 as little-endian, whatever the host's byte
// order; ReadRecord uses it for every read, and ReadRecords only on big-endian hosts.
cRecordSpec Decodifica(const uchar* buf) {
    cRecordSpec r;
    r.nVisualizzate = qFromLittleEndian<qint32>(buf);
    r.nTralasciate = qFromLittleEndian<qint32>(buf + 4);
    r.nEsatte = qFromLittleEndian<qint32>(buf + 8);
    r.nSbagliate = qFromLittleEndian<qint32>(buf + 12);
    r.bnUltimoEsito = qFromLittleEndian<qint32>(buf + 16);
    return r;
}

// The flag lives in a function-local static, so it is set to true before its first use; scrivi
// checks it after each write and test::SetSincronizza changes it.
bool& sincronizza() {
    static bool s = true;
    return s;
}

// Zero records are written in blocks of this size.
constexpr qint64 kBlocco = 64 * 1024;
} // namespace

void cRecordBase::test::SetSincronizza(bool s) {
    sincronizza() = s;
}

cRecordBase::~cRecordBase() {
    CloseRecordBase();
}

// Tries read-write first, then falls back to read-only with Creazione::No, so the fallback never
// creates a file; on failure m_errore keeps the reason from the read-write attempt.
bool cRecordBase::apri(const QString& path, platform::Creazione crea) {
    CloseRecordBase();
    m_errore.clear();
    // Unbuffered: a second store on the same file sees every write at once.
    QString motivo;
    if (platform::ApriFileUtente(m_file, path, QIODevice::ReadWrite | QIODevice::Unbuffered, crea, &motivo)) {
        m_fileName = path;
        return true;
    }
    // A file we may only read still serves the orders that rank questions; a link or a file that
    // is not a plain one serves nothing.
    const bool esiste = QFileInfo::exists(path) && !platform::ECollegamento(path);
    if (!esiste || !platform::ApriFileUtente(m_file, path, QIODevice::ReadOnly | QIODevice::Unbuffered,
                                             platform::Creazione::No)) {
        m_errore = motivo;
        return false;
    }
    m_fileName = path;
    return true;
}

// An empty name, an existing path or a link returns false before anything is closed, so an open
// store stays as it was; exclusive creation guards against a file appearing between the check and
// the open.
bool cRecordBase::CreateNew(const QString& newFileName) {
    if (newFileName.isEmpty() || QFileInfo::exists(newFileName) || platform::ECollegamento(newFileName))
        return false;
    return apri(newFileName, platform::Creazione::Esclusiva);
}

bool cRecordBase::OpenExisting(const QString& existingFileName) {
    if (existingFileName.isEmpty())
        return false;
    // A link closes the current file and reports why, unlike the other early returns, which leave
    // the store untouched.
    if (platform::ECollegamento(existingFileName)) {
        CloseRecordBase();
        m_errore = platform::MotivoCollegamento();
        return false;
    }
    if (!QFileInfo::exists(existingFileName))
        return false;
    return apri(existingFileName, platform::Creazione::No);
}

// On a store that is not open, nothing happens and the file name is kept.
void cRecordBase::CloseRecordBase() {
    if (!m_file.isOpen())
        return;
    m_file.close();
    m_fileName.clear();
}

// Every record read and write passes through here first, so a closed store or a position below 1
// throws before any offset is computed.
void cRecordBase::verifica(qint32 nPosition) const {
    if (!m_file.isOpen())
        throw cErrore(Err::BadFileNumber);
    if (nPosition < 1)
        throw cErrore(Err::BadRecordNumber);
}

cRecordSpec cRecordBase::ReadRecord(qint32 nPosition) {
    verifica(nPosition);
    uchar buf[LunghezzaRecord] = {};
    // Position 1 is offset 0 and position 3 is offset 40; the product is taken in 64 bits, so
    // positions near the int limit cannot overflow.
    const qint64 offset = qint64(nPosition - 1) * LunghezzaRecord;
    // When the offset is at or past the end, or the seek fails, the buffer stays zeroed; a short
    // read leaves its tail zeroed.
    if (offset < m_file.size() && m_file.seek(offset)) {
        const qint64 letti = m_file.read(reinterpret_cast<char*>(buf), LunghezzaRecord);
        if (letti < 0)
            throw cErrore(Err::PathFileAccess, m_file.errorString());
    }
    return Decodifica(buf);
}

QList<cRecordSpec> cRecordBase::ReadRecords(qint32 nFirst, qint32 nCount) {
    verifica(nFirst);
    QList<cRecordSpec> records;
    if (nCount <= 0)
        return records;
    const qint64 offset = qint64(nFirst - 1) * LunghezzaRecord;
    // The file's bytes go straight into the records, which are laid out as the file is: no
    // second buffer of the same size. Records past the end of the file stay zero.
    static_assert(sizeof(cRecordSpec) == LunghezzaRecord && std::is_standard_layout_v<cRecordSpec>);
    // resize value-initialises every record to zero, so records the read does not reach stay zero.
    records.resize(nCount);
    char* dati = reinterpret_cast<char*>(records.data());
    if (offset < m_file.size() && m_file.seek(offset)) {
        if (m_file.read(dati, qint64(nCount) * LunghezzaRecord) < 0)
            throw cErrore(Err::PathFileAccess, m_file.errorString());
    }
    // Chosen at compile time: only big-endian hosts convert the raw little-endian bytes, record by
    // record.
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (cRecordSpec& r : records) {
            uchar byte[LunghezzaRecord];
            std::memcpy(byte, &r, sizeof byte);
            r = Decodifica(byte);
        }
    }
    return records;
}

bool cRecordBase::scrivi(qint64 offset, const char* dati, qint64 n) {
    m_errore.clear();
    // errno is reset before each write so a stale value from an earlier call is not reported;
    // QFile's errorString is used only when errno gives no reason.
    errno = 0;
    const auto fallito = [this] {
        m_errore = platform::MotivoErrore(errno);
        if (m_errore.isEmpty())
            m_errore = m_file.errorString();
        return false;
    };
    // Records skipped over are written as zeros: a sparse hole would read as zeros too, but the
    // disk might have no room for it when it is filled.
    qint64 fine = m_file.size();
    if (offset > fine) {
        // Example: with a 40-byte file and offset 200,000, the loop writes zeros in pieces of
        // 65,536, 65,536, 65,536 and 3,352 bytes.
        static const QByteArray zeri(kBlocco, '\0');
        if (!m_file.seek(fine))
            return fallito();
        while (fine < offset) {
            const qint64 pezzo = qMin<qint64>(kBlocco, offset - fine);
            errno = 0;
            if (m_file.write(zeri.constData(), pezzo) != pezzo)
                return fallito();
            fine += pezzo;
        }
    }
    errno = 0;
    // With n of 0, as Riempi passes, no data is written, but the sync still runs.
    if (n > 0 && (!m_file.seek(offset) || m_file.write(dati, n) != n))
        return fallito();
    if (sincronizza() && !platform::SincronizzaFile(m_file, &m_errore))
        return false;
    return true;
}

bool cRecordBase::Riempi(qint32 nCount) {
    if (!m_file.isOpen() || !m_file.isWritable()) {
        m_errore = QStringLiteral("file non aperto in scrittura");
        return false;
    }
    if (nCount <= 0)
        return true;
    // Only bytes past the current end are written, so existing records are kept; nCount 3 makes
    // the file at least 60 bytes long.
    return scrivi(qint64(nCount) * LunghezzaRecord, nullptr, 0);
}

void cRecordBase::WriteRecord(qint32 nPosition, const cRecordSpec& oRecord) {
    verifica(nPosition);
    // A read-only store keeps the reason in m_errore as well as throwing it.
    if (!m_file.isWritable()) {
        m_errore = QStringLiteral("il file può essere solo letto");
        throw cErrore(Err::PathFileAccess, m_errore);
    }
    uchar buf[LunghezzaRecord];
    // Encoded little-endian in the same field order Decodifica reads.
    qToLittleEndian<qint32>(oRecord.nVisualizzate, buf);
    qToLittleEndian<qint32>(oRecord.nTralasciate, buf + 4);
    qToLittleEndian<qint32>(oRecord.nEsatte, buf + 8);
    qToLittleEndian<qint32>(oRecord.nSbagliate, buf + 12);
    qToLittleEndian<qint32>(oRecord.bnUltimoEsito, buf + 16);
    const qint64 offset = qint64(nPosition - 1) * LunghezzaRecord;
    if (!scrivi(offset, reinterpret_cast<const char*>(buf), LunghezzaRecord))
        throw cErrore(Err::PathFileAccess, m_errore);
}

void cRecordBase::ClearRecord(qint32 nPosition) {
    // An all-zero record, with the same checks and errors as WriteRecord.
    WriteRecord(nPosition, cRecordSpec{});
}
