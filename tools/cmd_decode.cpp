// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank decode: turns a bank file back into its readable form.

#include "BancaTesto.h"
#include "Comando.h"
#include "FileDistinti.h"
#include "OpzioniComando.h"

#include "platform/core/SafeFile.h"

namespace {

const char kUso[] =
    "Uso: pelmora-bank decode BANCA SORGENTE\n"
    "\n"
    "Scrive in SORGENTE la forma leggibile del file della banca BANCA: UTF-8, righe terminate\n"
    "da LF, testi di \"QD:\" e \"R1:\"..\"R5:\" decodificati e senza gli spazi che completano\n"
    "l'ultimo gruppo. Per ogni banca scritta da encode, encode di SORGENTE ridà gli stessi byte.\n"
    "Un testo codificato in modo non canonico (simboli fuori alfabeto, gruppo finale incompleto,\n"
    "trattini) viene segnalato: encode non lo riprodurrebbe byte per byte.\n";

// Takes exactly two file arguments, BANCA then SORGENTE, and converts the bank line by line.
// SORGENTE is written only when no line failed. A line flagged as non-canonical is still written
// and only warned about.
int Esegui(const QStringList& args) {
    const QStringList file = OpzioniComando::SoloFile(args);
    if (file.size() != 2) {
        ErroreComando("decode", QStringLiteral("servono due argomenti, BANCA e SORGENTE (vedere --help)"));
        return EsitoErrore;
    }
    const QString banca = file[0];
    const QString sorgente = file[1];
    // SORGENTE may not be the bank itself, because writing the output would replace the file that
    // is being read.
    if (!FileDistinti::UscitaAmmessa("decode", QStringLiteral("SORGENTE"), sorgente,
                                     {{banca, QStringLiteral("lo stesso file di BANCA")}}))
        return EsitoErrore;

    // The whole readable text is built in memory first, so nothing reaches SORGENTE until every
    // line has been checked.
    QByteArray uscita;
    int errori = 0;
    const bool letto = BancaTesto::LeggiRighe(banca, [&](QByteArrayView riga, qint64 n) {
        QByteArray leggibile;
        QString motivo;
        // Starts true. A false after RigaInLeggibile marks a line whose text encode would turn
        // into different bytes.
        bool canonico = true;
        if (!BancaTesto::RigaInLeggibile(riga, leggibile, motivo, &canonico)) {
            ErroreFile(banca, n, motivo);
            ++errori;
            // A failing line is counted and skipped rather than stopping the scan, so one run
            // reports every bad line.
            return;
        }
        if (!canonico)
            ErroreFile(banca, n,
                       QStringLiteral("avviso: testo codificato in forma non canonica, "
                                      "encode non ridarà gli stessi byte"));
        // Each output line ends with a bare LF, whatever line ends the bank itself uses.
        uscita += leggibile;
        uscita += '\n';
    });
    if (!letto)
        return EsitoErrore;
    // With any failed line nothing is written and the exit is EsitoTrovato, not EsitoErrore. For
    // example, 3 bad lines give "non scritto: 3 righe con errori" against SORGENTE.
    if (errori > 0) {
        ErroreFile(sorgente, 0, QStringLiteral("non scritto: %1 righe con errori").arg(errori));
        return EsitoTrovato;
    }
    QString motivo;
    if (!platform::WriteFileSafely(sorgente, uscita, &motivo)) {
        ErroreFile(sorgente, 0, QStringLiteral("impossibile scrivere il file: %1").arg(motivo));
        return EsitoErrore;
    }
    return EsitoOk;
}

const RegistraComando registra{"decode", "riporta un file della banca alla forma leggibile", kUso, Esegui};

} // namespace
