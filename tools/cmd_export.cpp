// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank export: writes the questions of a bank as an Aiken, GIFT or CSV file.

#include "Comando.h"
#include "FileDistinti.h"
#include "ImmaginiInterscambio.h"
#include "OpzioniComando.h"

#include "bank/ModFileTesto.h"
#include "bank/ModImmagini.h"
#include "bank/ModInterscambio.h"
#include "bank/cDocumento.h"
#include "platform/core/DataFolders.h"
#include "platform/core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const char kNome[] = "export";

const char kUso[] =
    "Uso: pelmora-bank export BANCA --format aiken|gift|csv [--topic N] --out FILE\n"
    "\n"
    "Scrive in FILE (UTF-8) i quesiti del file della banca BANCA, nell'ordine della banca, con\n"
    "i testi come Pelmora li mostra. Anche i quesiti annullati vengono scritti.\n"
    "\n"
    "  --format aiken   domanda su una riga (come la scrive Moodle, che ne legge una sola: un\n"
    "                   a capo diventa uno spazio), opzioni \"A. testo\", \"ANSWER: X\", una riga\n"
    "                   vuota. Aiken non dice argomento, numero, difficoltà né annullamento\n"
    "  --format gift    una riga \"$CATEGORY: argomento\" a ogni cambio di argomento, poi per\n"
    "                   ogni quesito un commento \"// [tag:difficolta-N]\" o \"// [tag:annullato]\"\n"
    "                   (Moodle ne fa etichette del quesito), \"::numero di gazzetta:: domanda {\"\n"
    "                   con le risposte \"=esatta\" e \"~errata\" una per riga e \"}\"; \"[plain]\"\n"
    "                   davanti alla domanda quando un \"<\" o un \"&\" non va letto come HTML.\n"
    "                   \"####spiegazione\" prima di \"}\" quando il quesito ne ha una.\n"
    "                   import rilegge tutto: argomento, numero, difficoltà, annullamento, testi\n"
    "  --format csv     separatore \";\" con BOM, così che un foglio di calcolo mostri bene gli\n"
    "                   accenti; intestazione argomento;numero;difficolta;domanda;A;B;C;D;E;esatta;\n"
    "                   difficolta 9 indica un quesito annullato, vuota un quesito non valutato;\n"
    "                   se qualche quesito ha una spiegazione o un'immagine seguono le colonne\n"
    "                   commento e immagine (\"immagini/NOME\", una per riga della cella): le\n"
    "                   immagini vengono copiate nella cartella \"immagini\" accanto a FILE\n"
    "  --topic N        solo i quesiti dell'argomento N (numero nella banca, o nome)\n"
    "  --out FILE       file da scrivere (sostituito solo a scrittura riuscita)\n"
    "\n"
    "Un quesito che il formato non può contenere com'è mostrato (una risposta vuota tra\n"
    "risposte piene, la risposta esatta mancante, in Aiken una domanda che comincia come\n"
    "un'opzione) non viene scritto ed è segnalato con la riga \"QI:\" che lo apre in BANCA.\n"
    "Con --format csv anche un quesito la cui immagine manca, o il cui nome indica già\n"
    "un'altra immagine accanto a FILE, non viene scritto. Aiken non ha spiegazioni né\n"
    "immagini, GIFT non ha immagini: quello che resta fuori è detto su stderr.\n"
    "Se non resta nessun quesito da scrivere FILE non viene scritto.\n"
    "\n" PELMORA_TABELLA_USCITE;

// argomento stays text because --topic accepts either a number or a name. formato has a default,
// but --format is required anyway.
struct Opzioni {
    QString banca;
    QString uscita;
    QString argomento;
    ModInterscambio::Formato formato = ModInterscambio::Formato::Aiken;
};

bool LeggiOpzioni(const QStringList& args, Opzioni& o) {
    auto errore = [](const QString& motivo) {
        ErroreComando(kNome, motivo);
        return false;
    };
    QCommandLineParser parser;
    OpzioniComando::Prepara(parser);
    const QCommandLineOption formato(QStringLiteral("format"), QString(), QStringLiteral("FORMATO"));
    const QCommandLineOption argomento(QStringLiteral("topic"), QString(), QStringLiteral("N"));
    const QCommandLineOption uscita(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    const QList<QCommandLineOption> opzioni{formato, argomento, uscita};
    QString motivo;
    if (!OpzioniComando::Analizza(parser, opzioni, args, motivo))
        return errore(motivo);
    const QStringList banca = parser.positionalArguments();
    // Only BANCA may be positional. A second positional argument is named in the error.
    if (banca.size() > 1)
        return errore(QStringLiteral("argomento inatteso '%1' (vedere --help)").arg(banca[1]));
    o.banca = banca.value(0);
    // The format name is parsed only when given. A missing --format is caught by the check below.
    if (parser.isSet(formato) && !ModInterscambio::FormatoDaNome(parser.value(formato), o.formato))
        return errore(
            QStringLiteral("formato '%1' sconosciuto: aiken, gift o csv").arg(parser.value(formato)));
    o.argomento = parser.value(argomento);
    o.uscita = parser.value(uscita);
    // The three required inputs are checked together, so any one missing gives the same message.
    if (o.banca.isEmpty() || !parser.isSet(formato) || o.uscita.isEmpty())
        return errore(QStringLiteral("servono BANCA, --format e --out (vedere --help)"));
    return true;
}

// Line of the "QI:" line that opens each question, by code.
QHash<qint32, qint64> RigheQI(const QString& banca) {
    QHash<qint32, qint64> righe;
    QFile f(banca);
    if (!f.open(QIODevice::ReadOnly))
        return righe;
    ModFileTesto::cLettoreRighe lettore(f);
    QByteArrayView riga;
    qint32 codice = 0;
    while (lettore.Prossima(riga))
        if (riga.startsWith("QI:"))
            righe.insert(++codice, lettore.NumeroRiga());
    return righe;
}

int Esegui(const QStringList& args) {
    Opzioni o;
    if (!LeggiOpzioni(args, o))
        return EsitoErrore;
    {
        // The file is opened only to prove it can be read, and it closes at the end of the block.
        // A missing bank thus gets a clear message before anything else.
        QFile f(o.banca);
        if (!f.open(QIODevice::ReadOnly)) {
            ErroreFile(o.banca, 0, QStringLiteral("impossibile aprire il file: %1").arg(f.errorString()));
            return EsitoErrore;
        }
    }
    // Writing over the bank or its statistics would lose them: the export is another file.
    // Nor over the history or the log kept beside it, or in the user's folder of the program.
    QList<FileDistinti::Protetto> protetti{
        {o.banca, QStringLiteral("il file della banca")},
        {o.banca + QStringLiteral(".rec"), QStringLiteral("il file delle statistiche della banca")}};
    const QFileInfo infoBanca(o.banca);
    protetti += FileDistinti::FileDellaBanca(infoBanca.absolutePath(), infoBanca.fileName());
    protetti += FileDistinti::FileDellaBanca(platform::UserDataFolder(), platform::BankFileName());
    if (!FileDistinti::UscitaAmmessa(kNome, QStringLiteral("--out"), o.uscita, protetti))
        return EsitoErrore;
    // The document is loaded from the bank's text. Any failure here is not checked for.
    cDocumento documento;
    documento.LoadFromText(o.banca);

    QList<cQuesitoPtr> quesiti;
    cArgomentoPtr argomento;
    if (!o.argomento.isEmpty()) {
        bool numerico = false;
        // A --topic that parses as a number is looked up by number, anything else by name. For
        // example, "3" gives the third topic. A miss gives a null pointer.
        const int n = o.argomento.toInt(&numerico);
        argomento =
            numerico ? documento.Argomenti().SafeItem(n) : documento.Argomenti().SafeItem(o.argomento);
        if (!argomento) {
            ErroreComando(kNome, QStringLiteral("l'argomento '%1' non è nella banca").arg(o.argomento));
            return EsitoErrore;
        }
    }
    // Without a topic every question is kept. With one, only its questions are kept, in bank
    // order.
    for (const cQuesitoPtr& q : documento.Quesiti())
        if (!argomento || q->Argomento == argomento)
            quesiti.append(q);

    // CSV names the images beside it: a question whose image cannot go there is left out.
    QList<ModInterscambio::Escluso> senzaImmagine;
    ImmaginiInterscambio::cPiano verifica; // the images of the questions kept so far
    if (o.formato == ModInterscambio::Formato::Csv) {
        const QDir cartella =
            QDir(QFileInfo(o.uscita).absoluteDir().filePath(QString::fromLatin1(ModImmagini::Cartella)));
        QList<cQuesitoPtr> tenuti;
        // For CSV, each image of a question must exist beside the bank and must not clash in the
        // images folder beside FILE. The first problem ends the check and excludes the question.
        for (const cQuesitoPtr& q : std::as_const(quesiti)) {
            QString motivo;
            for (const QByteArray& nomeInBanca : q->Immagini) {
                const QString nome = ModImmagini::Nome(nomeInBanca);
                // A refused name is left to the writer, which says why.
                if (!ModImmagini::MotivoNomeRifiutato(nome).isEmpty())
                    continue;
                const QString da = ModImmagini::Percorso(o.banca, nome);
                if (da.isEmpty() || !QFileInfo(da).isFile()) {
                    motivo = QStringLiteral("l'immagine \"%1\" manca nella cartella \"%2\"")
                                 .arg(nome, ModImmagini::CartellaDi(o.banca));
                    break;
                }
                // Each image is tried on a copy of the plan and adopted only if Aggiungi accepts
                // it, so a refused image leaves the plan unchanged.
                ImmaginiInterscambio::cPiano prova = verifica;
                if (!prova.Aggiungi(da, cartella.filePath(nome), motivo))
                    break;
                verifica = prova;
            }
            if (motivo.isEmpty())
                tenuti.append(q);
            else
                senzaImmagine.append({q, motivo});
        }
        // From here quesiti holds only the questions whose images can be placed.
        quesiti = tenuti;
    }
    ModInterscambio::Esportazione esportazione = ModInterscambio::Esporta(o.formato, quesiti);
    // The writer's exclusions and the image exclusions are merged so they are reported together
    // and counted in the summary.
    esportazione.esclusi += senzaImmagine;
    if (!esportazione.esclusi.isEmpty()) {
        // The line map is built only when there is something to report.
        const QHash<qint32, qint64> righe = RigheQI(o.banca);
        for (const ModInterscambio::Escluso& e : esportazione.esclusi)
            ErroreFile(o.banca, righe.value(e.quesito->Codice),
                       QStringLiteral("quesito %1 non scritto: %2").arg(e.quesito->Codice).arg(e.motivo));
    }
    // An empty export would only hide that nothing was written.
    if (esportazione.scritti == 0) {
        ErroreFile(o.uscita, 0, QStringLiteral("nessun quesito da scrivere: il file non è stato scritto"));
        return EsitoErrore;
    }
    // Explains what the format dropped. For example, 3 explanations in Aiken give "avviso: il
    // formato Aiken non ha spiegazioni né immagini: lasciate fuori le spiegazioni di 3 quesiti".
    if (esportazione.spiegazioniTolte > 0 || esportazione.immaginiTolte > 0) {
        QStringList tolte;
        if (esportazione.spiegazioniTolte > 0)
            tolte << QStringLiteral("le spiegazioni di %1 quesiti").arg(esportazione.spiegazioniTolte);
        if (esportazione.immaginiTolte > 0)
            tolte << QStringLiteral("%1 immagini").arg(esportazione.immaginiTolte);
        const bool aiken = o.formato == ModInterscambio::Formato::Aiken;
        ErroreComando(kNome, QStringLiteral("avviso: il formato %1: lasciate fuori %2")
                                 .arg(aiken ? QStringLiteral("Aiken non ha spiegazioni né immagini")
                                            : QStringLiteral("GIFT non ha immagini"),
                                      tolte.join(QStringLiteral(" e "))));
    }
    QString motivo;
    // The images of the written questions only; a question left out by the writer needs none.
    ImmaginiInterscambio::cPiano daCopiare;
    // The copy plan is rebuilt over the kept questions, skipping those the writer excluded, since
    // their images would not be named in the file.
    if (o.formato == ModInterscambio::Formato::Csv) {
        const QDir cartella =
            QDir(QFileInfo(o.uscita).absoluteDir().filePath(QString::fromLatin1(ModImmagini::Cartella)));
        for (const cQuesitoPtr& q : std::as_const(quesiti)) {
            // The exclusions are scanned for each question to see whether the writer left it out.
            bool escluso = false;
            for (const ModInterscambio::Escluso& e : esportazione.esclusi)
                escluso = escluso || e.quesito == q;
            for (const QByteArray& nomeInBanca : q->Immagini) {
                const QString nome = ModImmagini::Nome(nomeInBanca);
                if (!escluso && !daCopiare.Aggiungi(ModImmagini::Percorso(o.banca, nome),
                                                    cartella.filePath(nome), motivo)) {
                    ErroreFile(o.uscita, 0, motivo);
                    return EsitoErrore;
                }
            }
        }
    }
    // Images are copied before the file is written. Outside CSV the plan is empty.
    if (!daCopiare.Esegui(motivo)) {
        ErroreFile(o.uscita, 0, motivo);
        return EsitoErrore;
    }
    if (!platform::WriteFileSafely(o.uscita, esportazione.dati, &motivo)) {
        // If the file cannot be written, the copied images are undone as well.
        daCopiare.Annulla();
        ErroreFile(o.uscita, 0, QStringLiteral("impossibile scrivere il file: %1").arg(motivo));
        return EsitoErrore;
    }
    // The summary goes to standard output.
    Stampa(QStringLiteral("%1: %2 quesiti scritti, %3 lasciati fuori\n")
               .arg(o.uscita)
               .arg(esportazione.scritti)
               .arg(esportazione.esclusi.size()));
    // The file was written, but any question left out makes the exit EsitoTrovato.
    return esportazione.esclusi.isEmpty() ? EsitoOk : EsitoTrovato;
}

const RegistraComando registra{kNome, "scrive i quesiti di una banca in un file Aiken, GIFT o CSV", kUso,
                               Esegui};

} // namespace
