// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank history: the tests and answers kept by the trainer, as a summary or as CSV.

#include "Comando.h"

#include "bank/cQuesito.h"
#include "platform/core/DataFolders.h"
#include "trainer/logic/storico/ModPercorsoStorico.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <algorithm>

namespace {

const char kNome[] = "history";

const char kUso[] =
    "Uso: pelmora-bank history [--bank-dir CARTELLA] [--csv]\n"
    "\n"
    "Legge lo storico dei test svolti con Pelmora (qrv27.history.sqlite) e ne stampa un riassunto:\n"
    "test svolti, risposte, percentuale di risposte esatte in tutto e per argomento.\n"
    "\n"
    "  --bank-dir CARTELLA  la cartella dello storico (quella della banca in una copia portatile);\n"
    "                       senza, la cartella dei dati dell'utente, dove Pelmora lo scrive\n"
    "  --csv                una riga per risposta, UTF-8, separata da virgole, con l'intestazione\n"
    "                       "
    "test,started,topic,order,position,codice,given,correct,right,answered_at,seconds\n"
    "                       (test: numero del test; started, answered_at: ISO 8601 con il fuso;\n"
    "                       topic: argomento del quesito; order: ordine di estrazione; position:\n"
    "                       posto nel test; given, correct: lettere A-E; right: 1 o 0;\n"
    "                       seconds: secondi passati sul quesito)\n"
    "\n"
    "Esce con 0, o con 2 se lo storico manca o non si può leggere.\n";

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
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--csv")) {
            csv = true;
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

    if (!QFileInfo::exists(percorso)) {
        ErroreFile(percorso, 0, QStringLiteral("nessuno storico")); // the path once, at the start
        return EsitoErrore;
    }
    cStorico storico;
    if (!storico.Apri(percorso, cStorico::Modo::Lettura)) {
        ErroreFile(percorso, 0, storico.Errore());
        return EsitoErrore;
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
            ErroreFile(percorso, 0, QStringLiteral("lettura interrotta"));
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
    storico.PerOgniRisposta([&](const cProvaStorico&, const cRispostaStorico& r) {
        ++risposte;
        esatte += r.Esatta() ? 1 : 0;
        Conto& c = perArgomento[r.Argomento];
        ++c.risposte;
        c.esatte += r.Esatta() ? 1 : 0;
    });
    QString testo = QStringLiteral("Storico: %1\n").arg(QDir::toNativeSeparators(percorso));
    testo += QStringLiteral("Test: %1 (%2 %3)\n")
                 .arg(prove.size())
                 .arg(completati)
                 .arg(completati == 1 ? QStringLiteral("completato") : QStringLiteral("completati"));
    testo += QStringLiteral("Risposte: %1, esatte %2 (%3)\n")
                 .arg(risposte)
                 .arg(esatte)
                 .arg(Percento(esatte, risposte));
    if (!perArgomento.isEmpty()) {
        testo += QStringLiteral("Per argomento:\n");
        // One column per figure: the topics padded to the longest, the counts to the largest.
        const auto nome = [](const QString& a) {
            return a.isEmpty() ? QStringLiteral("(senza argomento)") : a;
        };
        qsizetype larghezzaNome = 0, larghezzaRisposte = 0, larghezzaEsatte = 0;
        for (auto it = perArgomento.cbegin(); it != perArgomento.cend(); ++it) {
            larghezzaNome = std::max(larghezzaNome, nome(it.key()).size());
            larghezzaRisposte = std::max(larghezzaRisposte, QString::number(it->risposte).size());
            larghezzaEsatte = std::max(larghezzaEsatte, QString::number(it->esatte).size());
        }
        for (auto it = perArgomento.cbegin(); it != perArgomento.cend(); ++it)
            testo += QStringLiteral("  %1  %2 %3, %4 %5 (%6)\n")
                         .arg(nome(it.key()), -int(larghezzaNome))
                         .arg(it->risposte, int(larghezzaRisposte))
                         .arg(it->risposte == 1 ? QStringLiteral("risposta") : QStringLiteral("risposte"))
                         .arg(it->esatte, int(larghezzaEsatte))
                         .arg(it->esatte == 1 ? QStringLiteral("esatta") : QStringLiteral("esatte"))
                         .arg(Percento(it->esatte, it->risposte));
    }
    Stampa(testo);
    return EsitoOk;
}

const RegistraComando registra{kNome, "lo storico dei test svolti: riassunto o CSV", Esegui};

} // namespace
