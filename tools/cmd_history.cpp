// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank history: the tests and answers kept by the trainer, as a summary or as CSV.

#include "Comando.h"

#include "bank/cQuesito.h"
#include "platform/core/DataFolders.h"
#include "trainer/logic/ModSimulazione.h"
#include "trainer/logic/storico/ModNote.h"
#include "trainer/logic/storico/ModPercorsoStorico.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QLocale>
#include <QMap>

namespace {

const char kNome[] = "history";

const char kUso[] =
    "Uso: pelmora-bank history [--bank-dir CARTELLA] [--csv | --notes]\n"
    "\n"
    "Legge lo storico dei test svolti con Pelmora (qrv27.history.sqlite) e ne stampa un riassunto:\n"
    "test svolti, risposte, percentuale di risposte esatte in tutto e per argomento, e ogni\n"
    "simulazione ufficiale consegnata con la data e il punteggio (\"punteggio X su N\").\n"
    "\n"
    "  --bank-dir CARTELLA  la cartella dello storico (quella della banca in una copia portatile);\n"
    "                       senza, la cartella dei dati dell'utente, dove Pelmora lo scrive\n"
    "  --csv                una riga per risposta, UTF-8, separata da virgole, con l'intestazione\n"
    "                       "
    "test,started,topic,order,position,codice,given,correct,right,answered_at,seconds\n"
    "                       (test: numero del test; started, answered_at: ISO 8601 con il fuso;\n"
    "                       topic: argomento del quesito; order: ordine di estrazione; position:\n"
    "                       posto nel test; given, correct: lettere A-E (given vuoto: nessuna\n"
    "                       risposta, in una simulazione ufficiale); right: 1 o 0;\n"
    "                       seconds: secondi passati sul quesito)\n"
    "  --notes              le note personali sui quesiti, una riga per nota, UTF-8, separata da\n"
    "                       virgole, con l'intestazione codice,gazzetta,bank,question,note,updated_at\n"
    "                       (codice, bank: il quesito e la banca in cui la nota fu scritta l'ultima\n"
    "                       volta; question: il testo del quesito)\n"
    "\n"
    "Esce con 0, o con 2 se lo storico manca, è danneggiato o non si può leggere.\n";

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString Campo(const QString& s) {
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    QString q = s;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString Percento(qint64 esatte, qint64 risposte) {
    if (risposte == 0)
        return QStringLiteral("-");
    return QLocale(QLocale::Italian).toString(100.0 * double(esatte) / double(risposte), 'f', 1) +
           QLatin1Char('%');
}

int Esegui(const QStringList& args) {
    if (ChiedeAiuto(args)) {
        Stampa(QString::fromUtf8(kUso));
        return EsitoOk;
    }
    QString cartella;
    bool csv = false;
    bool note = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--csv")) {
            csv = true;
        } else if (args[i] == QLatin1String("--notes")) {
            note = true;
        } else if (args[i] == QLatin1String("--bank-dir") && i + 1 < args.size()) {
            cartella = args[++i];
        } else {
            ErroreComando(kNome, QStringLiteral("argomento inatteso '%1' (vedere --help)").arg(args[i]));
            return EsitoErrore;
        }
    }
    if (cartella.isEmpty())
        cartella = platform::UserDataFolder();
    const QString percorso = QDir(cartella).filePath(NomeFileStoricoBanca(platform::BankFileName()));

    cStorico storico;
    if (!storico.Apri(percorso, cStorico::Modo::Lettura)) {
        ErroreFile(percorso, 0, storico.Motivo());
        return EsitoErrore;
    }
    // Totals from a damaged file would be partial ones given as whole: the reason instead.
    if (const QString motivo = storico.Verifica(); !motivo.isEmpty()) {
        ErroreFile(storico.Percorso(), 0, motivo);
        return EsitoErrore;
    }

    if (note) {
        Stampa(QStringLiteral("codice,gazzetta,bank,question,note,updated_at\n"));
        for (const cNota& n : ModNote::Tutte(storico))
            Stampa(QStringList{QString::number(n.Codice), QString::number(n.IDGazzetta), Campo(n.Banca),
                               Campo(n.Domanda), Campo(n.Testo), TestoIstante(n.Quando)}
                       .join(QLatin1Char(',')) +
                   QLatin1Char('\n'));
        return EsitoOk;
    }
    if (csv) {
        Stampa(QStringLiteral(
            "test,started,topic,order,position,codice,given,correct,right,answered_at,seconds\n"));
        const bool ok = storico.PerOgniRisposta([](const cProvaStorico& p, const cRispostaStorico& r) {
            const QStringList campi{QString::number(p.Id),
                                    TestoIstante(p.Inizio),
                                    Campo(r.Argomento),
                                    Campo(NomeOrdine(p.Ordine)),
                                    QString::number(r.Posizione),
                                    QString::number(r.Codice),
                                    LetteraRisposta(r.Data),
                                    LetteraRisposta(r.Corretta),
                                    r.Esatta() ? QStringLiteral("1") : QStringLiteral("0"),
                                    TestoIstante(r.Quando),
                                    QString::number(r.Secondi, 'f', 1)};
            Stampa(campi.join(QLatin1Char(',')) + QLatin1Char('\n'));
        });
        if (!ok) {
            ErroreFile(storico.Percorso(), 0, QStringLiteral("lettura interrotta"));
            return EsitoErrore;
        }
        return EsitoOk;
    }

    const QList<cProvaStorico> prove = storico.Prove();
    qint64 completati = 0, risposte = 0, esatte = 0;
    for (const cProvaStorico& p : prove)
        completati += p.Fine.isValid() ? 1 : 0;
    struct Conto {
        qint64 risposte = 0, esatte = 0;
    };
    QMap<QString, Conto> perArgomento;
    const bool letto = storico.PerOgniRisposta([&](const cProvaStorico&, const cRispostaStorico& r) {
        ++risposte;
        esatte += r.Esatta() ? 1 : 0;
        Conto& c = perArgomento[r.Argomento];
        ++c.risposte;
        c.esatte += r.Esatta() ? 1 : 0;
    });
    if (!letto) {
        ErroreFile(storico.Percorso(), 0, QStringLiteral("lettura interrotta"));
        return EsitoErrore;
    }
    QString testo = QStringLiteral("Storico: %1\n").arg(QDir::toNativeSeparators(storico.Percorso()));
    testo += QStringLiteral("Test: %1 (%2 completati)\n").arg(prove.size()).arg(completati);
    testo += QStringLiteral("Risposte: %1, esatte %2 (%3)\n")
                 .arg(risposte)
                 .arg(esatte)
                 .arg(Percento(esatte, risposte));
    if (!perArgomento.isEmpty()) {
        testo += QStringLiteral("Per argomento:\n");
        for (auto it = perArgomento.cbegin(); it != perArgomento.cend(); ++it)
            testo += QStringLiteral("  %1  %2 risposte, %3 esatte (%4)\n")
                         .arg(it.key().isEmpty() ? QStringLiteral("(senza argomento)") : it.key())
                         .arg(it->risposte)
                         .arg(it->esatte)
                         .arg(Percento(it->esatte, it->risposte));
    }
    const QList<cPunteggioStorico> punteggi = storico.Punteggi();
    if (!punteggi.isEmpty()) {
        testo += QStringLiteral("Simulazioni ufficiali:\n");
        for (const cPunteggioStorico& p : punteggi)
            testo += QStringLiteral("  %1  punteggio %2 su %3 (esatte %4, errate %5, non date %6)\n")
                         .arg(p.Inizio.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                              ModSimulazione::TestoPunti(p.Punteggio), ModSimulazione::TestoPunti(p.Massimo))
                         .arg(p.Esatte)
                         .arg(p.Errate)
                         .arg(p.NonDate);
    }
    Stampa(testo);
    return EsitoOk;
}

const RegistraComando registra{kNome, "lo storico dei test svolti: riassunto o CSV", Esegui};

} // namespace
