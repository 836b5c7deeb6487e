// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running the built pelmora-bank as a separate process, and small files for it to read.

#include "Processo.h"
#include "bank/ModEncoding.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <functional>

namespace prova {

struct Esito {
    int codice = -1;
    QString out;
    QString err;
};

// figlio (Unix only) runs in the child before the tool starts: limits and signals for it alone.
inline Esito Esegui(const QStringList& args, const std::function<void()>& figlio = {}) {
    OpzioniProcesso opzioni;
    opzioni.figlio = figlio;
    const EsitoProcesso p = EseguiProcesso(QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank"), args, opzioni);
    return {p.codice, QString::fromUtf8(p.out), QString::fromUtf8(p.err)};
}

inline QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void Scrivi(const QString& path, const QByteArray& dati) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(dati), dati.size());
}

// A bank in the bank format, built line by line; "T:" marks a text to encode after the tag.
inline QByteArray Banca(const QList<QByteArray>& righe) {
    QByteArray out;
    for (const QByteArray& r : righe) {
        if (r.startsWith("T:"))
            out += r.mid(2, 3) + ModEncoding::EncodeBytes(r.mid(5));
        else
            out += r;
        out += "\r\n";
    }
    return out;
}

} // namespace prova
