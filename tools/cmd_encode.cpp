// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank encode: compiles the readable form of a bank into the bank format.

#include "BancaTesto.h"
#include "Comando.h"
#include "FileDistinti.h"
#include "OpzioniComando.h"

#include "bank/ModFileTesto.h"

namespace {

const char kUso[] =
    "Uso: pelmora-bank encode SORGENTE BANCA\n"
    "\n"
    "Compila la forma leggibile SORGENTE (UTF-8, stesse etichette e righe del file della banca,\n"
    "testi di domande e risposte in chiaro) nel file della banca BANCA: Windows-1252, righe\n"
    "terminate da CR LF, testi di \"QD:\" e \"R1:\"..\"R5:\" codificati.\n"
    "Un carattere che Windows-1252 non contiene è un errore con il numero della riga;\n"
    "in tal caso BANCA non viene scritta (un file già presente resta com'era).\n"
    "Non viene scritta nemmeno quando SORGENTE non ha argomenti né quesiti (righe \"AM:\" e\n"
    "\"QI:\"), o quando BANCA è SORGENTE stesso (uscita 2).\n";

// Mirrors decode with the arguments reversed: SORGENTE then BANCA. All lines are converted in
// memory and BANCA is written only at the end.
int Esegui(const QStringList& args) {
    const QStringList file = OpzioniComando::SoloFile(args);
    if (file.size() != 2) {
        ErroreComando("encode", QStringLiteral("servono due argomenti, SORGENTE e BANCA (vedere --help)"));
        return EsitoErrore;
    }
    const QString sorgente = file[0];
    const QString banca = file[1];
    // BANCA may not be SORGENTE itself, or the readable form would be overwritten while it is
    // being read.
    if (!FileDistinti::UscitaAmmessa("encode", QStringLiteral("BANCA"), banca,
                                     {{sorgente, QStringLiteral("lo stesso file di SORGENTE")}}))
        return EsitoErrore;

    QList<QByteArray> righe;
    // Becomes true once any line starts with "AM:" or "QI:".
    bool contenuto = false;
    int errori = 0;
    const bool letto = BancaTesto::LeggiRighe(sorgente, [&](QByteArrayView riga, qint64 n) {
        if (n == 1 && riga.startsWith("\xEF\xBB\xBF"))
            riga = riga.sliced(3);
        contenuto = contenuto || riga.startsWith("AM:") || riga.startsWith("QI:");
        QByteArray uscita;
        QString motivo;
        // A line that cannot be encoded, such as one with a character outside Windows-1252, is
        // counted and skipped. The scan goes on, so every bad line is reported.
        if (!BancaTesto::RigaInBanca(riga, uscita, motivo)) {
            ErroreFile(sorgente, n, motivo);
            ++errori;
            return;
        }
        righe.append(uscita);
    });
    if (!letto)
        return EsitoErrore;
    // With errors the exit is EsitoTrovato and BANCA is not touched, so an existing bank stays as
    // it was.
    if (errori > 0) {
        ErroreFile(banca, 0, QStringLiteral("non scritto: %1 righe con errori").arg(errori));
        return EsitoTrovato;
    }
    if (!contenuto) {
        // Such a bank would load as an empty one, with no word of what went wrong.
        ErroreFile(sorgente, 0,
                   QStringLiteral("nessun argomento e nessun quesito (righe \"AM:\" e \"QI:\"): "
                                  "la banca non è stata scritta"));
        return EsitoErrore;
    }
    QString motivo;
    // The encoded lines are handed over without line ends. Per the usage text, the bank is written
    // with CR LF line ends.
    if (!ModFileTesto::ScriviRighe(banca, righe, &motivo)) {
        ErroreFile(banca, 0, QStringLiteral("impossibile scrivere il file: %1").arg(motivo));
        return EsitoErrore;
    }
    return EsitoOk;
}

const RegistraComando registra{"encode", "compila la forma leggibile in un file della banca", kUso, Esegui};

} // namespace
