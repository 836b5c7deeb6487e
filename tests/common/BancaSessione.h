// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small banks for the session and statistics tests, through the one test bank writer with texts
// encoded as the bank holds them, so that the windows show readable questions.
// Question k of the list gets code k.
#include "BancaProva.h"
#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <array>

namespace fixture {

struct Domanda {
    int argomento = 1;  // topic number
    int gazzetta = 0;   // official number
    int difficolta = 1; // 9 = annulled
    int corretta = 1;   // slot of the correct answer
};

// The plain text of the question of code c, and of its answer slot s: unique in the bank.
inline QByteArray TestoDomanda(int codice) {
    return "Domanda numero " + QByteArray::number(codice);
}
inline QByteArray TestoRisposta(int codice, int slot) {
    return "Risposta " + QByteArray::number(slot) + " della domanda " + QByteArray::number(codice);
}

inline QByteArray Banca(const QList<Domanda>& domande, int argomenti = ModEdizione::NumeroArgomenti) {
    return prova::TestoBanca(
        domande, argomenti, [](int codice) { return ModEncoding::EncodeBytes(TestoDomanda(codice)); },
        [](int codice, int s) {
            return s <= 4 ? ModEncoding::EncodeBytes(TestoRisposta(codice, s)) : QByteArray();
        });
}

// n questions of one topic, official numbers from primaGazzetta on.
inline QList<Domanda> DiArgomento(int argomento, int n, int primaGazzetta = 1) {
    QList<Domanda> d;
    for (int i = 0; i < n; ++i)
        d.append(Domanda{argomento, primaGazzetta + i, 1, 1 + i % 4});
    return d;
}

// Statistics files as the extraction tests write them.
using prova::LeggiFile;
using prova::RecordStatistiche;
using prova::ScriviFile;
using prova::Statistica;

inline Statistica LeggiStatistica(const QByteArray& file, int codice) {
    Statistica s;
    const qsizetype o = qsizetype(codice - 1) * 20;
    if (o + 20 > file.size())
        return s;
    const char* p = file.constData() + o;
    s.visualizzate = qFromLittleEndian<qint32>(p);
    s.tralasciate = qFromLittleEndian<qint32>(p + 4);
    s.esatte = qFromLittleEndian<qint32>(p + 8);
    s.sbagliate = qFromLittleEndian<qint32>(p + 12);
    s.esito = qFromLittleEndian<qint32>(p + 16);
    return s;
}

} // namespace fixture
