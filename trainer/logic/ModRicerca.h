// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding questions by the words of their text or answers, and drawing a test of the questions
// found. Accents and letter case do not count: "perche" finds "perché", "ipertensione" finds
// "IPERTENSIONE".
#include "bank/cQuesiti.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class cDocumento;

namespace ModRicerca {

// A text as the search compares it: every letter without its accents and marks, in one case.
QString Normalizza(const QString& testo);
// The words of a query, each normalised; a query of no letter or digit has none.
QStringList Parole(const QString& query);
// True when every word stands somewhere in the normalised text (as a word or a part of one); no
// word, no match.
bool Corrisponde(const QString& testoNormalizzato, const QStringList& parole);

// The normalised text and answers of questions, by code, made once per listing and then searched
// as often as the query changes.
class cIndice {
public:
    // Reads from the bank at `banca` the texts of these questions; senzaTesti is the reading of
    // that bank without texts the codes came from (nullptr: the bank is read whole).
    void Costruisci(const QString& banca, const QList<qint32>& codici, const cDocumento* senzaTesti);
    // The texts of questions already read.
    void Costruisci(const cQuesiti& quesiti);
    bool Vuoto() const { return m_testi.isEmpty(); }
    void Svuota() { m_testi.clear(); }
    // The codes among `codici` whose question holds every word of the query, in that order.
    QList<qint32> Cerca(const QList<qint32>& codici, const QString& query) const;

private:
    QHash<qint32, QString> m_testi;
};

// Draws a test of these questions with the settings of TestSettings (Numero is taken as 0: all of
// the topic): the whole draw is made, answers mixed as the settings say, and of it only these
// questions are kept, in the order drawn. QuesitiTest is left empty when none of them is in the
// bank any more.
void EstraiQuesitiScelti(const QList<qint32>& codici);

} // namespace ModRicerca
