// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small banks and statistics files for the tests, written byte by byte in the bank format so
// that the tests do not depend on the bank writer.
#include "bank/ModEdizione.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <array>

namespace prova {

struct Domanda {
    int argomento = 1;  // topic number, 1..24
    int gazzetta = 0;   // official number
    int difficolta = 0; // 9 = annulled
    int corretta = 1;   // slot of the correct answer
};

// The text of answer slot s of the question of code c: unique in the bank.
inline QByteArray TestoRisposta(int codice, int slot) {
    return "C" + QByteArray::number(codice) + "S" + QByteArray::number(slot);
}

// The one writer of test banks: the topics "Argomento 1" ... , then the questions, the k-th getting
// code k, with the texts testoDomanda(k) and testoRisposta(k, slot) written as they come.
template <class D, class Q, class R>
QByteArray TestoBanca(const QList<D>& domande, int argomenti, Q testoDomanda, R testoRisposta) {
    QByteArray testo;
    for (int t = 1; t <= argomenti; ++t)
        testo += "AM:Argomento " + QByteArray::number(t) + "\r\n";
    int codice = 0;
    for (const D& d : domande) {
        ++codice;
        testo += "QI:" + QByteArray::number(d.gazzetta) + "," + QByteArray::number(d.argomento) + "," +
                 QByteArray::number(d.difficolta) + "," + QByteArray::number(d.corretta) + "\r\n";
        testo += "QD:" + testoDomanda(codice) + "\r\n";
        for (int s = 1; s <= 5; ++s)
            testo += "R" + QByteArray::number(s) + ":" + testoRisposta(codice, s) + "\r\n";
    }
    return testo;
}

inline bool ScriviFile(const QString& path, const QByteArray& dati) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

// Writes the bank: the edition's 24 topics, then the questions; the k-th question gets code k.
// The texts are short and stored as they are (the extraction never shows them).
inline bool ScriviBanca(const QString& path, const QList<Domanda>& domande) {
    return ScriviFile(
        path, TestoBanca(
                  domande, ModEdizione::NumeroArgomenti,
                  [](int codice) { return "Q" + QByteArray::number(codice); },
                  [](int codice, int s) { return s <= 4 ? TestoRisposta(codice, s) : QByteArray(); }));
}

// n questions of one topic, gazette numbers 1..n, none annulled.
inline QList<Domanda> Argomento(int argomento, int n, int primaGazzetta = 1) {
    QList<Domanda> d;
    for (int i = 0; i < n; ++i)
        d.append(Domanda{argomento, primaGazzetta + i, 1, 1 + i % 4});
    return d;
}

struct Statistica {
    qint32 visualizzate = 0, tralasciate = 0, esatte = 0, sbagliate = 0, esito = 0;
};

// Statistics file: record k (20 bytes, five little-endian 32-bit numbers) for code k.
inline QByteArray RecordStatistiche(const QList<Statistica>& record) {
    QByteArray dati(record.size() * 20, '\0');
    for (int i = 0; i < record.size(); ++i) {
        const Statistica& s = record[i];
        const std::array<qint32, 5> campi{s.visualizzate, s.tralasciate, s.esatte, s.sbagliate, s.esito};
        for (int c = 0; c < 5; ++c)
            qToLittleEndian<qint32>(campi[size_t(c)], dati.data() + i * 20 + c * 4);
    }
    return dati;
}

inline QByteArray LeggiFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace prova
