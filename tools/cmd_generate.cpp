// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank generate: a synthetic bank for benchmarks and stress tests.

#include "Comando.h"
#include "OpzioniComando.h"

#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "platform/core/SafeFile.h"

namespace {

// Runs the generate command: reads --questions, --seed and --readable plus one bank path into
// ModGeneratore::Opzioni, then has ModGeneratore write the file. The bank format goes through
// ScriviBanca. The readable form streams lines from GeneraLeggibile into a platform::SafeFile,
// which is committed only if opening and every write succeeded. Bad numbers are reported before
// the check that both --questions and BANCA were given.
const char kUso[] =
    "Uso: pelmora-bank generate --questions N [--seed S] [--readable] BANCA\n"
    "\n"
    "Scrive in BANCA una banca sintetica con gli argomenti dell'edizione e N quesiti di\n"
    "lunghezza realistica (NR:5, difficoltà varie, alcuni quesiti annullati). Lo stesso seme\n"
    "(predefinito 1) dà sempre lo stesso file. Con --readable scrive la forma leggibile\n"
    "(UTF-8, testi in chiaro) invece del formato della banca.\n";

// Accepts only text that toULongLong parses and that is at most massimo. For example "12000000"
// with massimo 10'000'000 parses but returns false, so callers must look at the result and not at
// valore.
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
    // Serves both as the parser's message for an option given without a value and for a value that
    // fails LeggiNumero; only --questions names its upper bound.
    const auto numeroNonValido = [](const QString& opzione) {
        return QStringLiteral("%1 vuole un numero intero non negativo%2")
            .arg(opzione,
                 opzione == QLatin1String("--questions") ? QStringLiteral(" fino a 10000000") : QString());
    };
    QCommandLineParser parser;
    OpzioniComando::Prepara(parser);
    const QCommandLineOption quesiti(QStringLiteral("questions"), QString(), QStringLiteral("N"));
    const QCommandLineOption seme(QStringLiteral("seed"), QString(), QStringLiteral("S"));
    const QCommandLineOption leggibileOpzione(QStringLiteral("readable"));
    const QList<QCommandLineOption> elenco{quesiti, seme, leggibileOpzione};
    OpzioniComando::Messaggi messaggi;
    messaggi.senzaValore = numeroNonValido;
    QString errore;
    if (!OpzioniComando::Analizza(parser, elenco, args, errore, messaggi)) {
        ErroreComando("generate", errore);
        return EsitoErrore;
    }
    const QStringList posizionali = parser.positionalArguments();
    if (posizionali.size() > 1) {
        ErroreComando("generate",
                      QStringLiteral("argomento inatteso '%1' (vedere --help)").arg(posizionali[1]));
        return EsitoErrore;
    }
    // Empty when no BANCA was given; that case is refused below together with a missing
    // --questions.
    const QString banca = posizionali.value(0);
    const bool quesitiDati = parser.isSet(quesiti);
    const bool leggibile = parser.isSet(leggibileOpzione);
    quint64 v = 0;
    if (quesitiDati) {
        // The bound keeps the count well inside int before the cast to opzioni.quesiti.
        if (!LeggiNumero(parser.value(quesiti), 10'000'000, v)) {
            ErroreComando("generate", numeroNonValido(QStringLiteral("--questions")));
            return EsitoErrore;
        }
        opzioni.quesiti = int(v);
    }
    if (parser.isSet(seme)) {
        // Every 64-bit value is a valid seed, so only text that does not parse fails here.
        if (!LeggiNumero(parser.value(seme), ~quint64(0), v)) {
            ErroreComando("generate", numeroNonValido(QStringLiteral("--seed")));
            return EsitoErrore;
        }
        opzioni.seme = v;
    }
    // --questions 0 counts as given, since only isSet is checked here.
    if (!quesitiDati || banca.isEmpty()) {
        ErroreComando("generate", QStringLiteral("servono --questions N e BANCA (vedere --help)"));
        return EsitoErrore;
    }

    QString motivo;
    bool ok;
    if (leggibile) {
        platform::SafeFile f(banca);
        ok = f.Open();
        // ok short-circuits: after a failed Open or Write no further line is written, yet
        // generation runs to its end, and Commit is skipped.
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
