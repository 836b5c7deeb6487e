// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank export: writes the questions of a bank as an Aiken, GIFT or CSV file.

#include "Comando.h"
#include "FileDistinti.h"

#include "bank/ModFileTesto.h"
#include "bank/ModInterscambio.h"
#include "bank/cDocumento.h"
#include "platform/core/DataFolders.h"
#include "platform/core/SafeFile.h"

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
    "                   import rilegge tutto: argomento, numero, difficoltà, annullamento, testi\n"
    "  --format csv     separatore \";\" con BOM, così che un foglio di calcolo mostri bene gli\n"
    "                   accenti; intestazione argomento;numero;difficolta;domanda;A;B;C;D;E;esatta;\n"
    "                   difficolta 9 indica un quesito annullato, vuota un quesito non valutato\n"
    "  --topic N        solo i quesiti dell'argomento N (numero nella banca, o nome)\n"
    "  --out FILE       file da scrivere (sostituito solo a scrittura riuscita)\n"
    "\n"
    "Un quesito che il formato non può contenere com'è mostrato (una risposta vuota tra\n"
    "risposte piene, la risposta esatta mancante, in Aiken una domanda che comincia come\n"
    "un'opzione) non viene scritto ed è segnalato con la riga \"QI:\" che lo apre in BANCA.\n"
    "Se non resta nessun quesito da scrivere FILE non viene scritto.\n"
    "\n" PELMORA_TABELLA_USCITE;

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
    bool haFormato = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--format") || a == QLatin1String("--topic") || a == QLatin1String("--out")) {
            if (i + 1 >= args.size())
                return errore(QStringLiteral("%1 vuole un valore (vedere --help)").arg(a));
            const QString v = args[++i];
            if (a == QLatin1String("--format")) {
                if (!ModInterscambio::FormatoDaNome(v, o.formato))
                    return errore(QStringLiteral("formato '%1' sconosciuto: aiken, gift o csv").arg(v));
                haFormato = true;
            } else if (a == QLatin1String("--topic")) {
                o.argomento = v;
            } else {
                o.uscita = v;
            }
        } else if (a.startsWith(QLatin1Char('-')) || !o.banca.isEmpty()) {
            return errore(QStringLiteral("argomento inatteso '%1' (vedere --help)").arg(a));
        } else {
            o.banca = a;
        }
    }
    if (o.banca.isEmpty() || !haFormato || o.uscita.isEmpty())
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
    cDocumento documento;
    documento.LoadFromText(o.banca);

    QList<cQuesitoPtr> quesiti;
    cArgomentoPtr argomento;
    if (!o.argomento.isEmpty()) {
        bool numerico = false;
        const int n = o.argomento.toInt(&numerico);
        argomento =
            numerico ? documento.Argomenti().SafeItem(n) : documento.Argomenti().SafeItem(o.argomento);
        if (!argomento) {
            ErroreComando(kNome, QStringLiteral("l'argomento '%1' non è nella banca").arg(o.argomento));
            return EsitoErrore;
        }
    }
    for (const cQuesitoPtr& q : documento.Quesiti())
        if (!argomento || q->Argomento == argomento)
            quesiti.append(q);

    const ModInterscambio::Esportazione esportazione = ModInterscambio::Esporta(o.formato, quesiti);
    if (!esportazione.esclusi.isEmpty()) {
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
    QString motivo;
    if (!platform::WriteFileSafely(o.uscita, esportazione.dati, &motivo)) {
        ErroreFile(o.uscita, 0, QStringLiteral("impossibile scrivere il file: %1").arg(motivo));
        return EsitoErrore;
    }
    Stampa(QStringLiteral("%1: %2 quesiti scritti, %3 lasciati fuori\n")
               .arg(o.uscita)
               .arg(esportazione.scritti)
               .arg(esportazione.esclusi.size()));
    return esportazione.esclusi.isEmpty() ? EsitoOk : EsitoTrovato;
}

const RegistraComando registra{kNome, "scrive i quesiti di una banca in un file Aiken, GIFT o CSV", kUso,
                               Esegui};

} // namespace
