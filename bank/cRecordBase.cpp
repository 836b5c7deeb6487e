// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cRecordBase.h"

#include "platform/core/cErrore.h"

#include <QSysInfo>
#include <QtEndian>
#include <cstring>
#include <type_traits>

namespace {
cRecordSpec Decodifica(const uchar* buf) {
    cRecordSpec r;
    r.nVisualizzate = qFromLittleEndian<qint32>(buf);
    r.nTralasciate = qFromLittleEndian<qint32>(buf + 4);
    r.nEsatte = qFromLittleEndian<qint32>(buf + 8);
    r.nSbagliate = qFromLittleEndian<qint32>(buf + 12);
    r.bnUltimoEsito = qFromLittleEndian<qint32>(buf + 16);
    return r;
}
} // namespace

cRecordBase::~cRecordBase() {
    CloseRecordBase();
}

bool cRecordBase::apri(const QString& path) {
    CloseRecordBase();
    m_file.setFileName(path);
    // Unbuffered: a second store on the same file sees every write at once.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        // A file we may only read still serves the orders that rank questions.
        if (!QFile::exists(path) || !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            m_file.setFileName(QString());
            return false;
        }
    }
    m_fileName = path;
    return true;
}

bool cRecordBase::CreateNew(const QString& newFileName) {
    if (newFileName.isEmpty() || QFile::exists(newFileName))
        return false;
    return apri(newFileName);
}

bool cRecordBase::OpenExisting(const QString& existingFileName) {
    if (existingFileName.isEmpty() || !QFile::exists(existingFileName))
        return false;
    return apri(existingFileName);
}

void cRecordBase::CloseRecordBase() {
    if (!m_file.isOpen())
        return;
    m_file.close();
    m_fileName.clear();
}

void cRecordBase::verifica(qint32 nPosition) const {
    if (!m_file.isOpen())
        throw cErrore(Err::BadFileNumber);
    if (nPosition < 1)
        throw cErrore(Err::BadRecordNumber);
}

cRecordSpec cRecordBase::ReadRecord(qint32 nPosition) {
    verifica(nPosition);
    uchar buf[LunghezzaRecord] = {};
    const qint64 offset = qint64(nPosition - 1) * LunghezzaRecord;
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
    records.resize(nCount);
    char* dati = reinterpret_cast<char*>(records.data());
    if (offset < m_file.size() && m_file.seek(offset)) {
        if (m_file.read(dati, qint64(nCount) * LunghezzaRecord) < 0)
            throw cErrore(Err::PathFileAccess, m_file.errorString());
    }
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (cRecordSpec& r : records) {
            uchar byte[LunghezzaRecord];
            std::memcpy(byte, &r, sizeof byte);
            r = Decodifica(byte);
        }
    }
    return records;
}

void cRecordBase::WriteRecord(qint32 nPosition, const cRecordSpec& oRecord) {
    verifica(nPosition);
    if (!m_file.isWritable())
        throw cErrore(Err::PathFileAccess);
    uchar buf[LunghezzaRecord];
    qToLittleEndian<qint32>(oRecord.nVisualizzate, buf);
    qToLittleEndian<qint32>(oRecord.nTralasciate, buf + 4);
    qToLittleEndian<qint32>(oRecord.nEsatte, buf + 8);
    qToLittleEndian<qint32>(oRecord.nSbagliate, buf + 12);
    qToLittleEndian<qint32>(oRecord.bnUltimoEsito, buf + 16);
    const qint64 offset = qint64(nPosition - 1) * LunghezzaRecord;
    // Records skipped over read as zero: extend explicitly rather than rely on sparse seeks.
    if (offset > m_file.size() && !m_file.resize(offset))
        throw cErrore(Err::PathFileAccess, m_file.errorString());
    if (!m_file.seek(offset) ||
        m_file.write(reinterpret_cast<const char*>(buf), LunghezzaRecord) != LunghezzaRecord)
        throw cErrore(Err::PathFileAccess, m_file.errorString());
}

void cRecordBase::ClearRecord(qint32 nPosition) {
    WriteRecord(nPosition, cRecordSpec{});
}
