// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "bank/cRecordBase.h"
#include "trainer/logic/cSetEsame.h"

#include <QList>
#include <QString>
#include <memory>

// The test to draw, filled by the setup window or by a resumed session.
struct cTestSettings {
    QString NomeFileBanca; // bare name of the bank in the bank folder
    qint32 Argomento = 0;  // topic ID (1-based position in the bank's topic list), 0 = none
    qint32 Ordine = 0;     // extraction order 0..5, or OrdineRipassoProgrammato
    qint32 Numero = 0;     // questions to keep, 0 = all
    qint32 IDIniziale = 0; // official number to start from (order 3)
    bool DontMixAnswers = false;
    bool RecordErrors = false;
    bool LowerCase = false;
    qint32 Ore = 0;
    qint32 Minuti = 0;
};

// Program-wide state of the trainer.
extern cTestSettings TestSettings;
extern QString NomeFileBancaEdizione;
extern QString DescrizioneArgomento;
extern QString DescrizioneConcorso;
extern qint32 PosizioneIniziale;
extern qint32 EsatteIniziali;
extern bool StampaPendente;
extern std::shared_ptr<cDocumento> Documento;
extern std::shared_ptr<cQuesiti> QuesitiTest;
extern std::shared_ptr<cRecordBase> Statistiche;
extern QList<cSetEsame> ElencoSetEsame;

// Back to the state of a fresh start (used by tests between cases).
void AzzeraStatoGlobale();

// True when the edition's bank file exists in the bank folder (platform::BankFolder).
bool EsisteBanca();
// The statistics file name: NomeFileBanca followed by ".rec".
QString NomeFileStatistiche();
// TestSettings as the ten-field settings line joined by "|".
QString RigaImpostazioni();
// The date-and-time text of the settings line and of the log.
QString DataOraCorrente();
// Appends a line to the log beside the bank; any failure loses the line silently.
void ScriviLog(const QString& riga);
// Opens the program-wide statistics store for the document just loaded (creating the file with
// every record written out; a failure leaves the store closed and says why below).
void ApriStatistiche();
// A write of the program-wide store failed for this reason: the user is told (once per test).
void SegnalaStatisticheNonScritte(const QString& motivo);
// Why the open statistics store cannot record this test (the file or folder named, in Italian);
// empty when it can.
QString MotivoStatisticheNonRegistrate();
// The lower-case setting reaches the rendering of question texts.
void ApplicaLowerCase();
