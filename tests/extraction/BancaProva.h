#pragma once
// Small banks and statistics files for the extraction tests, written byte by byte in the bank
// format so that the tests do not depend on the bank writer.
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

// Writes the bank: the edition's 24 topics, then the questions; the k-th question gets code k.
inline bool ScriviBanca(const QString& path, const QList<Domanda>& domande) {
    QByteArray testo;
    for (int t = 1; t <= ModEdizione::NumeroArgomenti; ++t)
        testo += "AM:Argomento " + QByteArray::number(t) + "\r\n";
    int codice = 0;
    for (const Domanda& d : domande) {
        ++codice;
        testo += "QI:" + QByteArray::number(d.gazzetta) + "," + QByteArray::number(d.argomento) + "," +
                 QByteArray::number(d.difficolta) + "," + QByteArray::number(d.corretta) + "\r\n";
        testo += "QD:Q" + QByteArray::number(codice) + "\r\n";
        for (int s = 1; s <= 5; ++s)
            testo += "R" + QByteArray::number(s) + ":" + (s <= 4 ? TestoRisposta(codice, s) : QByteArray()) +
                     "\r\n";
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(testo) == testo.size();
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

inline bool ScriviFile(const QString& path, const QByteArray& dati) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

inline QByteArray LeggiFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace prova
