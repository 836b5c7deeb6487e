#pragma once
#include <QtGlobal>

// Draws the test described by TestSettings into Documento, Statistiche and QuesitiTest.
void EstraiQuesiti();
// Empties ElencoSetEsame.
void AzzeraSimulazione();
void AggiungiSetEsame(qint32 idArgomento, qint32 difficolta, qint32 numeroDomande);
// The exam simulation for TestSettings.Argomento: 40 questions of the common topic, 20 of it.
void ComponiSimulazione();
