// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModFileTesto.h"

#include "platform/core/FileUtente.h"

#include "platform/core/SafeFile.h"

#include <QFile>
#include <cstring>

namespace ModFileTesto {

cLettoreRighe::cLettoreRighe(QIODevice& device, qsizetype chunk, qsizetype massimo)
    : m_dev(device), m_chunk(chunk), m_massimo(massimo) {
    // A small file needs no more than its own size (plus one byte to see its end).
    if (!device.isSequential() && device.size() >= 0 && device.size() < m_chunk)
        m_chunk = qMax<qsizetype>(qsizetype(device.size()) + 1, 16);
    m_buf.resize(m_chunk);
}

bool cLettoreRighe::riempi() {
    if (m_fine)
        return false;
    const qint64 n = m_dev.read(m_buf.data(), m_chunk);
    m_pos = 0;
    m_len = n > 0 ? qsizetype(n) : 0;
    if (n <= 0)
        m_fine = true;
    return m_len > 0;
}

bool cLettoreRighe::Prossima(QByteArrayView& riga) {
    if (m_troppoLunga)
        return false;
    m_lunga.clear();
    // Past the longest line allowed, the rest of the line is never kept.
    const auto troppoLunga = [this](qsizetype lunghezza) {
        if (m_massimo < 0 || lunghezza <= m_massimo)
            return false;
        m_troppoLunga = true;
        ++m_numero;
        return true;
    };
    bool spezzata = false;
    for (;;) {
        if (m_pos >= m_len && !riempi()) {
            // End of data: a last line without line end still counts.
            if (!spezzata)
                return false;
            if (m_lunga.endsWith('\r'))
                m_lunga.chop(1);
            if (troppoLunga(m_lunga.size()))
                return false;
            riga = m_lunga;
            ++m_numero;
            return true;
        }
        const char* inizio = m_buf.constData() + m_pos;
        const auto* nl = static_cast<const char*>(std::memchr(inizio, '\n', size_t(m_len - m_pos)));
        if (nl) {
            qsizetype lung = nl - inizio;
            m_pos += lung + 1;
            if (!spezzata) {
                if (lung > 0 && inizio[lung - 1] == '\r')
                    --lung;
                if (troppoLunga(lung))
                    return false;
                ++m_numero;
                riga = QByteArrayView(inizio, lung);
                return true;
            }
            m_lunga.append(inizio, lung);
            if (m_lunga.endsWith('\r'))
                m_lunga.chop(1);
            if (troppoLunga(m_lunga.size()))
                return false;
            ++m_numero;
            riga = m_lunga;
            return true;
        }
        // The line goes on in the next chunk (its CR LF may be split: one byte of slack).
        if (troppoLunga(m_lunga.size() + (m_len - m_pos) - 1))
            return false;
        m_lunga.append(inizio, m_len - m_pos);
        m_pos = m_len;
        spezzata = true;
    }
}

bool cLettoreRighe::Prossima(QByteArray& riga) {
    QByteArrayView v;
    if (!Prossima(v))
        return false;
    riga = v.toByteArray();
    return true;
}

bool LeggiRighe(const QString& path, QList<QByteArray>& righe) {
    righe.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    cLettoreRighe r(f, 64 * 1024);
    QByteArray riga;
    while (r.Prossima(riga))
        righe.append(riga);
    return true;
}

bool ScriviRighe(const QString& path, const QList<QByteArray>& righe, QString* errore) {
    platform::SafeFile f(path);
    bool ok = f.Open();
    for (qsizetype i = 0; ok && i < righe.size(); ++i)
        ok = f.Write(righe[i]) && f.Write("\r\n");
    ok = ok && f.Commit();
    if (!ok && errore)
        *errore = f.ErrorString();
    return ok;
}

bool AccodaRiga(const QString& path, const QByteArray& riga, QString* motivo) {
    QFile f;
    if (!platform::ApriFileUtente(f, path, QIODevice::WriteOnly | QIODevice::Append,
                                  platform::Creazione::SeManca, motivo))
        return false;
    QByteArray r = riga;
    r.append("\r\n", 2);
    // A line cut short by a full disk is a failure too, not only one never begun.
    return f.write(r) == r.size() && f.flush();
}

} // namespace ModFileTesto
