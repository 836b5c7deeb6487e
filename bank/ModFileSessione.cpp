// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModFileSessione.h"

#include "bank/cQuesiti.h"
#include "platform/core/cErrore.h"

#include <QFileInfo>

namespace ModFileSessione {

namespace {
const QByteArray kAttuale = QByteArrayLiteral("pelmora QRV27 SaveFile");
const QByteArray kVecchia = QByteArrayLiteral("__pm_dummyQRV27 SaveFile");
} // namespace

// An exact match against one of the two known headers decides; anything else, an empty line
// included, is Nessuna.
Intestazione Riconosci(QByteArrayView primaRiga) {
    if (primaRiga == kAttuale)
        return Intestazione::Attuale;
    if (primaRiga == kVecchia)
        return Intestazione::Vecchia;
    return Intestazione::Nessuna;
}

QByteArray IntestazioneAttuale() {
    return kAttuale;
}

// The file check comes first so that a missing path or a folder is error 53 rather than the open
// failure 75; lines are then read in 64 KB chunks, each capped at LunghezzaMassimaRiga (1 MiB).
cLettore::cLettore(const QString& percorso) : m_file(percorso) {
    if (!QFileInfo(percorso).isFile())
        throw cErrore(Err::FileNotFound);
    if (!m_file.open(QIODevice::ReadOnly))
        throw cErrore(Err::PathFileAccess);
    m_lettore = std::make_unique<ModFileTesto::cLettoreRighe>(m_file, 64 * 1024, LunghezzaMassimaRiga);
}

// The line reader answers false both at the end of data and at an overlong line; TroppoLunga tells
// them apart, and NumeroRiga already counts the overlong line, so the message names it.
bool cLettore::Prossima(QByteArray& riga) {
    if (m_lettore->Prossima(riga))
        return true;
    if (m_lettore->TroppoLunga())
        throw cErrore(Err::OutOfStringSpace, QStringLiteral("la riga %1 del file supera %2 byte")
                                                 .arg(m_lettore->NumeroRiga())
                                                 .arg(LunghezzaMassimaRiga));
    return false;
}

QByteArray cLettore::Riga() {
    QByteArray riga;
    if (!Prossima(riga))
        throw cErrore(Err::InputPastEnd);
    return riga;
}

// The view points into the element of campi, so it is valid only while that list lives unchanged.
QByteArrayView Campo(const QList<QByteArray>& campi, qsizetype i) {
    if (i < 0 || i >= campi.size())
        throw cErrore(Err::SubscriptOutOfRange);
    return campi[i];
}

// Empty fields are kept: "a||b" gives three fields, and a line with no "|" gives one.
QList<QByteArray> Campi(const QByteArray& rigaImpostazioni) {
    return rigaImpostazioni.split('|');
}

// Since each code is followed by ";", the last element is empty: "12;345;" gives "12", "345" and
// "".
QList<QByteArray> Codici(const QByteArray& rigaCodici) {
    return rigaCodici.split(';');
}

// Codes follow the order in which quesiti iterates; codes 12 and 345 give "12;345;". The 7 bytes a
// question only size the reservation.
QList<QByteArray> Righe(const QByteArray& rigaImpostazioni, qint32 posizione, const cQuesiti& quesiti) {
    QByteArray codici;
    codici.reserve(quesiti.Count() * 7);
    for (const cQuesitoPtr& q : quesiti) {
        codici += QByteArray::number(q->Codice);
        codici += ';';
    }
    // The order is the six-line layout of the header file, always under the current header.
    return {kAttuale, rigaImpostazioni,       QByteArray::number(posizione),
            codici,   quesiti.RisposteDate(), quesiti.RisposteCorrette()};
}

// ScriviRighe adds CR LF after each line.
bool Scrivi(const QString& percorso, const QList<QByteArray>& righe, QString* errore) {
    return ModFileTesto::ScriviRighe(percorso, righe, errore);
}

} // namespace ModFileSessione
