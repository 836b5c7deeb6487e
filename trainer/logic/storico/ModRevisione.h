// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/storico/cStorico.h"

#include <QList>
#include <QString>
#include <QStringList>

class cDocumento;

// One question of a past test as the review shows it.
struct cVoceRevisione {
    qint32 Posizione = 0;
    qint32 Codice = 0;
    qint32 IDGazzetta = 0;
    QString Argomento;
    QString Domanda;      // rendered text, empty when the bank no longer holds the question
    QStringList Risposte; // rendered answers, in the order the test showed them
    qint32 Data = 0;      // letters as the test showed them, 1..5
    qint32 Corretta = 0;
    bool Esatta = false;
    bool OrdineNoto = true; // false: the answers are in the bank's order, the test's is lost
};

namespace ModRevisione {

// The review of a test's answers against the bank read afresh (its answers unmixed): each question's
// answers are put back into the order the test showed, so the recorded letters point at the right
// texts. banca may be null (the bank cannot be read): the letters alone are given.
QList<cVoceRevisione> Componi(const QList<cRispostaStorico>& risposte, const cDocumento* banca,
                              bool soloErrate = false);

// "A".."E"; "?" outside 1..5.
QString Lettera(qint32 slot);

} // namespace ModRevisione
