// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers and writers of the exchange formats share; the programs use ModInterscambio.h.

#include "bank/ModInterscambio.h"

#include <functional>

namespace ModInterscambio::Formati {

// Splits a UTF-8 file (BOM dropped) into its lines, without LF or CR LF. False, with the line,
// at the first line that is no UTF-8.
bool Righe(QByteArrayView dati, QStringList& righe, std::optional<Reperto>& errore);

// A reading that failed at a line: nothing of the file may be used.
Lettura Errore(qint64 riga, const QString& motivo);

// The text with each line break (CR LF, a lone CR or a lone LF) written as acapo.
QString ACapo(QString testo, QLatin1String acapo);

// A text without the blanks and tabs at its ends (line breaks stay: the display keeps them);
// empty when nothing but white space is left.
QString SenzaBordi(QStringView testo);

// The letter of an answer slot (1 = "A").
QString Lettera(int slot);
// The slot of a letter A..E (either case), or 0.
int Slot(QStringView lettera);

// A question as the programs show it, in the form the exchange formats list it: the answers up to
// the last one used. False, with why, for an empty question, an empty answer between used ones,
// fewer than two answers, or a right answer that is not among them.
struct Mostrata {
    QString domanda;
    QStringList risposte;
    int esatta = 0;
};
bool Mostra(const cQuesito& quesito, Mostrata& mostrata, QString& motivo);

// The export of the questions that Mostra accepts: each one's text in the format is what scrivi
// gives, after inizio; scrivi leaves a question out by setting its reason.
Esportazione Scrivi(const QList<cQuesitoPtr>& quesiti, const QString& inizio,
                    const std::function<QString(const cQuesito&, const Mostrata&, QString& motivo)>& scrivi);

Esportazione ScriviAiken(const QList<cQuesitoPtr>& quesiti);
Esportazione ScriviGift(const QList<cQuesitoPtr>& quesiti);
Esportazione ScriviCsv(const QList<cQuesitoPtr>& quesiti);

} // namespace ModInterscambio::Formati
