#pragma once
// What the readers and writers of the exchange formats share; the programs use ModInterscambio.h.

#include "bank/ModInterscambio.h"

namespace ModInterscambio::Formati {

// Splits a UTF-8 file (BOM dropped) into its lines, without LF or CR LF. False, with the line,
// at the first line that is no UTF-8.
bool Righe(QByteArrayView dati, QStringList& righe, std::optional<Reperto>& errore);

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

Esportazione ScriviAiken(const QList<cQuesitoPtr>& quesiti);
Esportazione ScriviGift(const QList<cQuesitoPtr>& quesiti);
Esportazione ScriviCsv(const QList<cQuesitoPtr>& quesiti);

} // namespace ModInterscambio::Formati
