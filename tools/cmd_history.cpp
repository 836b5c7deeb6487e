// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank history: the tests and answers kept by the trainer, as a summary or as CSV.

#include "Comando.h"
#include "OpzioniComando.h"

#include "bank/ModEdizione.h"
#include "bank/cDocumento.h"
#include "bank/cQuesito.h"
#include "platform/core/DataFolders.h"
#include "trainer/logic/ModSimulazione.h"
#include "trainer/logic/cAdattamento.h"
#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/ModNote.h"
#include "trainer/logic/storico/ModPercorsoStorico.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <algorithm>
#include <vector>

namespace {

// Runs the history command, which reads the trainer's history database. The database is opened
// read-only and refused when it is missing or when Verifica gives a reason. One of five outputs is
// then chosen by option: notes as CSV, a fit of the fsrs memory model (Adatta), due questions as
// CSV (Dovuti), one CSV row per answer, or by default a text summary of tests, answers, per-topic
// accuracy and official simulation scores. --bank-dir sets the folder for both the bank and the
// history. Without it, the bank comes from the platform's bank folder and the history from the
// user data folder.
const char kNome[] = "history";

const char kUso[] =
    "Uso: pelmora-bank history [--bank-dir CARTELLA]\n"
    "                          [--csv | --notes | --fsrs | --due [--at ISTANTE] [--topic N]]\n"
    "\n"
    "Legge lo storico dei test svolti con Pelmora (qrv27.history.sqlite) e ne stampa un riassunto:\n"
    "test svolti, risposte, percentuale di risposte esatte in tutto e per argomento, e ogni\n"
    "simulazione ufficiale consegnata con la data e il punteggio (\"punteggio X su N\").\n"
    "\n"
    "  --bank-dir CARTELLA  la cartella dello storico (quella della banca in una copia portatile);\n"
    "                       senza, la cartella dei dati dell'utente, dove Pelmora lo scrive\n"
    "  --csv                una riga per risposta, UTF-8, separata da virgole, con l'intestazione\n"
    "                       "
    "test,started,topic,order,position,codice,given,correct,right,answered_at,seconds,first_test\n"
    "                       (test: numero del test; started, answered_at: ISO 8601 con il fuso;\n"
    "                       topic: argomento del quesito; order: ordine di estrazione; position:\n"
    "                       posto nel test; given, correct: lettere A-E (given vuoto: nessuna\n"
    "                       risposta, in una simulazione ufficiale); right: 1 o 0;\n"
    "                       seconds: secondi passati sul quesito; first_test: la prima seduta del\n"
    "                       test: uguale a test, o il test di cui questo riprese la sessione\n"
    "                       registrata, risalendo fino al primo: le righe con lo stesso first_test\n"
    "                       sono un solo test)\n"
    "  --notes              le note personali sui quesiti, una riga per nota, UTF-8, separata da\n"
    "                       virgole, con l'intestazione codice,gazzetta,bank,question,note,updated_at\n"
    "                       (codice, bank: il quesito e la banca in cui la nota fu scritta l'ultima\n"
    "                       volta; question: il testo del quesito)\n"
    "  --fsrs               adatta il modello della memoria alle risposte: stampa le risposte usate,\n"
    "                       log loss e RMSE (bins) dei parametri predefiniti e di quelli adattati, e\n"
    "                       tiene questi ultimi nello storico (il ripasso programmato li usa) solo se\n"
    "                       prevedono meglio la parte più recente delle risposte; servono almeno\n"
    "                       1000 risposte date un giorno dopo la precedente dello stesso quesito\n"
    "  --due                i quesiti da ripassare, i meno ricordati per primi, in CSV con\n"
    "                       l'intestazione codice,topic,stability,difficulty,retrievability,due_at\n"
    "                       (topic: numero dell'argomento nella banca; due_at: ISO 8601 con il fuso);\n"
    "                       legge anche la banca, nella stessa cartella\n"
    "  --at ISTANTE         con --due: il momento (ISO 8601, ora locale senza fuso); senza, adesso\n"
    "  --topic N            con --due: solo l'argomento N\n"
    "\n"
    "Esce con 0, o con 2 se lo storico manca, è danneggiato o non si può leggere.\n";

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString Campo(const QString& s) {
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    // Inner quotes are doubled, then the whole field is wrapped: a"b,c becomes "a""b,c".
    QString q = s;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Zero answers give "-" instead of a division by zero. Otherwise the result has one decimal with
// the Italian decimal comma, e.g. 2 of 3 gives 66,7%.
QString Percento(qint64 esatte, qint64 risposte) {
    if (risposte == 0)
        return QStringLiteral("-");
    return QLocale(QLocale::Italian).toString(100.0 * double(esatte) / double(risposte), 'f', 1) +
           QLatin1Char('%');
}

// Uses QString::number, so the decimal point is always a dot, unlike Percento; the CSV rows and
// the model figures depend on that. Numero(1.5, 2) is "1.50".
QString Numero(double v, int cifre) {
    return QString::number(v, 'f', cifre);
}

// The model fitted to the answers; the fitted parameters kept in the history when they predict
// its later part better than the defaults.
int Adatta(cStorico& storico, const QString& percorso) {
    // Answers are grouped per question code, because the fit takes each question's answers
    // together. ordine keeps the order in which codes first appear, since iterating the QHash
    // would give no stable order.
    QHash<qint32, std::vector<std::pair<qint64, bool>>> perQuesito;
    std::vector<qint32> ordine;
    const bool letto = storico.PerOgniRisposta([&](const cProvaStorico&, const cRispostaStorico& r) {
        // An answer with no valid time cannot be placed on a day, so it is left out of the fit.
        if (!r.Quando.isValid())
            return;
        auto& v = perQuesito[r.Codice];
        if (v.empty())
            ordine.push_back(r.Codice);
        // Each answer becomes a pair of its day number and whether it was right, kept in reading
        // order within its question.
        v.emplace_back(giorni::Giorno(r.Quando), r.Esatta());
    });
    if (!letto) {
        ErroreFile(percorso, 0, QStringLiteral("lettura interrotta"));
        return EsitoErrore;
    }
    fsrs::cRisposte risposte;
    for (qint32 codice : ordine) {
        // NuovoQuesito opens a new question's sequence, so the answers added after it belong to
        // that code alone.
        risposte.NuovoQuesito();
        for (const auto& [giorno, esatta] : perQuesito[codice])
            risposte.Aggiungi(giorno, esatta);
    }
    QElapsedTimer tempo;
    // Only the fit itself is timed; reading the history is not counted in the reported
    // milliseconds.
    tempo.start();
    const fsrs::cAdattamento a = fsrs::Adatta(risposte);
    const qint64 ms = tempo.elapsed();

    QString testo = QStringLiteral("Risposte usate: %1 (previste dal modello: %2)\n")
                        .arg(risposte.Numero())
                        .arg(a.Predefiniti.Previsioni);
    testo += QStringLiteral("Parametri predefiniti: log loss %1, RMSE (bins) %2\n")
                 .arg(Numero(a.Predefiniti.LogLoss, 4), Numero(a.Predefiniti.RmseBins, 4));
    // With fewer than fsrs::PrevisioniMinime predicted answers, no fitted figures are printed and
    // nothing is saved.
    if (a.Predefiniti.Previsioni < fsrs::PrevisioniMinime) {
        testo += QStringLiteral("Parametri adattati: nessuno, servono almeno %1 risposte previste\n")
                     .arg(fsrs::PrevisioniMinime);
    } else {
        testo += QStringLiteral("Parametri adattati: log loss %1, RMSE (bins) %2\n")
                     .arg(Numero(a.Adattati.LogLoss, 4), Numero(a.Adattati.RmseBins, 4));
        testo += QStringLiteral("Parte più recente (dal giorno %1): predefiniti %2, adattati %3 (log loss)\n")
                     .arg(QDate::fromJulianDay(a.GiornoTaglio).toString(Qt::ISODate),
                          Numero(a.PredefinitiDopo.LogLoss, 4), Numero(a.AdattatiDopo.LogLoss, 4));
        // The fitted weights are saved only when Migliore holds; the number of answers used is
        // stored with them.
        if (!a.Migliore) {
            testo += QStringLiteral("Adattamento non usato: non prevede meglio la parte più recente\n");
        } else if (cMemoria::SalvaParametri(storico, a.W, qint64(risposte.Numero()))) {
            testo += QStringLiteral("Adattamento tenuto nello storico: il ripasso programmato lo usa\n");
        } else {
            // When saving fails, the error comes first and then the report built so far, without
            // the timing line.
            ErroreFile(percorso, 0, QStringLiteral("parametri adattati non registrati"));
            Stampa(testo);
            return EsitoErrore;
        }
    }
    testo += QStringLiteral("Tempo: %1 ms\n").arg(ms);
    Stampa(testo);
    return EsitoOk;
}

// The questions due at that moment, least likely to be recalled first.
int Dovuti(cStorico& storico, const QString& banca, const QDateTime& momento, qint32 argomento) {
    cDocumento doc;
    doc.LoadSenzaTesti(banca);
    // argomento 0 means every topic. Numbers from 1 to the bank's topic count pass, and a larger
    // one is refused: --topic 25 on a bank of 24 topics fails.
    if (argomento > doc.Argomenti().Count()) {
        ErroreComando(kNome, QStringLiteral("--topic %1: la banca ha %2 argomenti")
                                 .arg(argomento)
                                 .arg(doc.Argomenti().Count()));
        return EsitoErrore;
    }
    cMemoria memoria;
    // Carica fills the memory state of each question from the history; a failed read stops the
    // command before any output.
    if (!memoria.Carica(storico)) {
        ErroreFile(storico.Percorso(), 0, QStringLiteral("lettura interrotta"));
        return EsitoErrore;
    }
    // The system time zone turns the moment into today's day number and each due day back into an
    // instant, so both use the same day boundaries.
    const QTimeZone fuso = QTimeZone::systemTimeZone();
    const qint64 oggi = giorni::Giorno(momento, fuso);
    // The same r goes to Dovuto and to GiornoDovuto, so the due test and the printed due_at agree.
    const double r = ritenzione::Leggi();
    struct Riga {
        double recupero;
        qint32 codice;
        QString testo;
    };
    std::vector<Riga> righe;
    for (const cQuesitoPtr& q : doc.Quesiti()) {
        // Null entries and cancelled questions are never listed. A question with no topic gets
        // topic 0, which a --topic filter never matches because the filter is at least 1.
        if (!q || q->Difficolta == ModEdizione::DifficoltaAnnullato)
            continue;
        const qint32 idArgomento = q->Argomento ? q->Argomento->Codice : 0;
        if (argomento > 0 && idArgomento != argomento)
            continue;
        const cMemoriaQuesito* m = memoria.Quesito(q->Codice);
        // Skips questions with no memory state and those not due on this day.
        if (!m || !memoria.Dovuto(*m, oggi, r))
            continue;
        // Retrievability is computed for today and kept twice: as a number for sorting, and with
        // six decimals in the CSV text.
        const double recupero = memoria.Recupero(*m, oggi);
        const QStringList campi{
            QString::number(q->Codice),    QString::number(idArgomento),
            Numero(m->Stato.Stabilita, 4), Numero(m->Stato.Difficolta, 4),
            Numero(recupero, 6),           TestoIstante(giorni::Inizio(memoria.GiornoDovuto(*m, r), fuso))};
        righe.push_back({recupero, q->Codice, campi.join(QLatin1Char(','))});
    }
    // Ascending retrievability puts the least likely to be recalled first; equal values fall back
    // to the question code, so the order never depends on the bank's order.
    std::stable_sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
        return a.recupero != b.recupero ? a.recupero < b.recupero : a.codice < b.codice;
    });
    QString testo = QStringLiteral("codice,topic,stability,difficulty,retrievability,due_at\n");
    for (const Riga& riga : righe)
        testo += riga.testo + QLatin1Char('\n');
    Stampa(testo);
    return EsitoOk;
}

int Esegui(const QStringList& args) {
    if (ChiedeAiuto(args)) {
        Stampa(QString::fromUtf8(kUso));
        return EsitoOk;
    }
    QCommandLineParser parser;
    OpzioniComando::Prepara(parser);
    const QCommandLineOption opzioneCsv(QStringLiteral("csv"));
    const QCommandLineOption opzioneNote(QStringLiteral("notes"));
    const QCommandLineOption opzioneFsrs(QStringLiteral("fsrs"));
    const QCommandLineOption opzioneDue(QStringLiteral("due"));
    const QCommandLineOption opzioneAt(QStringLiteral("at"), QString(), QStringLiteral("ISTANTE"));
    const QCommandLineOption opzioneTopic(QStringLiteral("topic"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneCartella(QStringLiteral("bank-dir"), QString(),
                                             QStringLiteral("CARTELLA"));
    const QList<QCommandLineOption> opzioni{opzioneCsv, opzioneNote,  opzioneFsrs,    opzioneDue,
                                            opzioneAt,  opzioneTopic, opzioneCartella};
    // An option without its value is as unexpected as an unknown one.
    OpzioniComando::Messaggi messaggi;
    // The copy of sconosciuta is taken by value, so the lambda does not depend on messaggi staying
    // unchanged.
    messaggi.senzaValore = [sconosciuta = messaggi.sconosciuta](const QString& opzione) {
        return sconosciuta.arg(opzione);
    };
    QString errore;
    if (!OpzioniComando::Analizza(parser, opzioni, args, errore, messaggi)) {
        ErroreComando(kNome, errore);
        return EsitoErrore;
    }
    // The command takes no positional arguments; the first one is reported like an unknown option.
    if (!parser.positionalArguments().isEmpty()) {
        ErroreComando(kNome, messaggi.sconosciuta.arg(parser.positionalArguments().front()));
        return EsitoErrore;
    }
    QString cartella = parser.value(opzioneCartella);
    const bool note = parser.isSet(opzioneNote);
    const bool csv = parser.isSet(opzioneCsv), fsrs = parser.isSet(opzioneFsrs),
               dovuti = parser.isSet(opzioneDue);
    const QString istante = parser.value(opzioneAt);
    qint32 argomento = 0;
    if (parser.isSet(opzioneTopic)) {
        bool ok = false;
        // 0 and negative values are refused as well as non-numbers, since 0 stands for no topic
        // filter inside Dovuti.
        argomento = parser.value(opzioneTopic).toInt(&ok);
        if (!ok || argomento < 1) {
            ErroreComando(kNome, QStringLiteral("--topic vuole un numero di argomento da 1 in su"));
            return EsitoErrore;
        }
    }
    // At most one of the four output options may be set, and --at or --topic require --due. For
    // example, --csv --due fails, and so does --topic 3 alone.
    if (int(csv) + int(note) + int(fsrs) + int(dovuti) > 1 ||
        ((!istante.isEmpty() || argomento > 0) && !dovuti)) {
        ErroreComando(
            kNome,
            QStringLiteral("--csv, --notes, --fsrs e --due si escludono; --at e --topic vanno con --due"));
        return EsitoErrore;
    }
    // Without --at the moment is now. With --at, both plain ISO 8601 and forms with milliseconds
    // parse, and anything Qt rejects is an error.
    QDateTime momento = QDateTime::currentDateTime();
    if (!istante.isEmpty()) {
        momento = QDateTime::fromString(istante, Qt::ISODateWithMs);
        if (!momento.isValid()) {
            ErroreComando(kNome, QStringLiteral("--at: istante non valido '%1'").arg(istante));
            return EsitoErrore;
        }
    }
    // The bank path is computed before cartella is filled in. So without --bank-dir the bank comes
    // from the bank folder, while the history comes from the user data folder.
    const QString banca = cartella.isEmpty() ? platform::InBankFolder(ModEdizione::NomeFileBancaEdizione())
                                             : QDir(cartella).filePath(ModEdizione::NomeFileBancaEdizione());
    if (cartella.isEmpty())
        cartella = platform::UserDataFolder();
    // The history file name is derived from the platform's bank file name, not from the edition
    // bank used above.
    const QString percorso = QDir(cartella).filePath(NomeFileStoricoBanca(platform::BankFileName()));
    // Only --due reads the bank, so a missing bank is an error only there, and it is reported
    // before the history is opened.
    if (dovuti && !QFileInfo(banca).isFile()) {
        ErroreFile(banca, 0, QStringLiteral("la banca non esiste"));
        return EsitoErrore;
    }

    // A missing history gets its own message instead of whatever reason Apri would give.
    if (!QFileInfo::exists(percorso)) {
        ErroreFile(percorso, 0, QStringLiteral("nessuno storico")); // the path once, at the start
        return EsitoErrore;
    }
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

    // Bank name, question text and note text go through Campo, since they may hold commas or line
    // breaks. Numbers and timestamps are written bare.
    if (note) {
        Stampa(QStringLiteral("codice,gazzetta,bank,question,note,updated_at\n"));
        for (const cNota& n : ModNote::Tutte(storico))
            Stampa(QStringList{QString::number(n.Codice), QString::number(n.IDGazzetta), Campo(n.Banca),
                               Campo(n.Domanda), Campo(n.Testo), TestoIstante(n.Quando)}
                       .join(QLatin1Char(',')) +
                   QLatin1Char('\n'));
        return EsitoOk;
    }
    // --fsrs and --due hand over to their own functions, which produce the exit code.
    if (fsrs)
        return Adatta(storico, percorso);
    if (dovuti)
        return Dovuti(storico, banca, momento, argomento);

    if (csv) {
        Stampa(QStringLiteral(
            "test,started,topic,order,position,codice,given,correct,right,answered_at,seconds,first_test\n"));
        // PrimeSedute maps a test id to the first session it continued. A test missing from the
        // map is its own first session, hence the default p.Id in first_test.
        const QHash<qint64, qint64> prime = cModelloAndamento::PrimeSedute(storico.Prove());
        // Each row is printed as soon as it is read, so an interrupted read leaves a partial CSV
        // on stdout before the error.
        const bool ok = storico.PerOgniRisposta([&prime](const cProvaStorico& p, const cRispostaStorico& r) {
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
                                    QString::number(r.Secondi, 'f', 1),
                                    QString::number(prime.value(p.Id, p.Id))};
            Stampa(campi.join(QLatin1Char(',')) + QLatin1Char('\n'));
        });
        if (!ok) {
            ErroreFile(storico.Percorso(), 0, QStringLiteral("lettura interrotta"));
            return EsitoErrore;
        }
        return EsitoOk;
    }

    // A test counts as completed only when it has a valid end time; unfinished tests appear only
    // in the total.
    const QList<cProvaStorico> prove = storico.Prove();
    qint64 completati = 0, risposte = 0, esatte = 0;
    for (const cProvaStorico& p : prove)
        completati += p.Fine.isValid() ? 1 : 0;
    struct Conto {
        qint64 risposte = 0, esatte = 0;
    };
    // QMap keeps topics sorted by their QString order, so the lines come out in that order;
    // answers with no topic share the empty key.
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
        // A first pass measures the columns and a second pads them. A negative width left-aligns
        // the topic name; positive widths right-align the counts. With counts 7 and 120 the width
        // is 3, so 7 prints as "  7".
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
    // Each delivered official simulation shows its start time, the score over the maximum as
    // ModSimulazione::TestoPunti writes them, and the right, wrong and unanswered counts.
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
