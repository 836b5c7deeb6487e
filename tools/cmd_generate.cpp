// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank generate: a synthetic bank for benchmarks and stress tests.

#include "Comando.h"

#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "platform/core/SafeFile.h"

namespace {

const char kUso[] =
    "Uso: pelmora-bank generate --questions N [--seed S] [--readable] BANCA\n"
    "\n"
    "Scrive in BANCA una banca sintetica con gli argomenti dell'edizione e N quesiti di\n"
    "lunghezza realistica (NR:5, difficoltà varie, alcuni quesiti annullati). Lo stesso seme\n"
    "(predefinito 1) dà sempre lo stesso file. Con --readable scrive la forma leggibile\n"
    "(UTF-8, testi in chiaro) invece del formato della banca.\n";

bool LeggiNumero(const QString& testo, quint64 massimo, quint64& valore) {
    bool ok = false;
    valore = testo.toULongLong(&ok);
    return ok && valore <= massimo;
}

int Esegui(const QStringList& args) {
    if (ChiedeAiuto(args)) {
        Stampa(QString::fromUtf8(kUso));
        return EsitoOk;
    }
    ModGeneratore::Opzioni opzioni;
    opzioni.argomenti = ModEdizione::NumeroArgomenti;
    bool quesitiDati = false, leggibile = false;
    QString banca;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--questions") || a == QLatin1String("--seed")) {
            quint64 v = 0;
            const bool quesiti = a == QLatin1String("--questions");
            if (i + 1 >= args.size() || !LeggiNumero(args[i + 1], quesiti ? 10'000'000 : ~quint64(0), v)) {
                ErroreComando("generate",
                              QStringLiteral("%1 vuole un numero intero non negativo%2")
                                  .arg(a, quesiti ? QStringLiteral(" fino a 10000000") : QString()));
                return EsitoErrore;
            }
            ++i;
            if (quesiti) {
                opzioni.quesiti = int(v);
                quesitiDati = true;
            } else {
                opzioni.seme = v;
            }
        } else if (a == QLatin1String("--readable")) {
            leggibile = true;
        } else if (a.startsWith(QLatin1Char('-')) || !banca.isEmpty()) {
            ErroreComando("generate", QStringLiteral("argomento inatteso '%1' (vedere --help)").arg(a));
            return EsitoErrore;
        } else {
            banca = a;
        }
    }
    if (!quesitiDati || banca.isEmpty()) {
        ErroreComando("generate", QStringLiteral("servono --questions N e BANCA (vedere --help)"));
        return EsitoErrore;
    }

    QString motivo;
    bool ok;
    if (leggibile) {
        platform::SafeFile f(banca);
        ok = f.Open();
        ModGeneratore::GeneraLeggibile(
            opzioni, [&](QByteArrayView riga) { ok = ok && f.Write(riga) && f.Write("\n"); });
        ok = ok && f.Commit();
        if (!ok)
            motivo = f.ErrorString();
    } else {
        ok = ModGeneratore::ScriviBanca(banca, opzioni, &motivo);
    }
    if (!ok) {
        ErroreFile(banca, 0, QStringLiteral("impossibile scrivere il file: %1").arg(motivo));
        return EsitoErrore;
    }
    return EsitoOk;
}

const RegistraComando registra{"generate", "scrive una banca sintetica per prove e misure", Esegui};

} // namespace
