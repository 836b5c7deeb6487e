// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank import: adds the questions of an Aiken, GIFT or CSV file at the end of a bank.

#include "Comando.h"
#include "FileDistinti.h"

#include "bank/ModEdizione.h"
#include "bank/ModInterscambio.h"
#include "bank/cDocumento.h"
#include "platform/core/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char kNome[] = "import";

const char kUso[] =
    "Uso: pelmora-bank import FILE --format aiken|gift|csv --bank BANCA [--topic NOME]\n"
    "                         [--difficulty 1|2|3]\n"
    "\n"
    "Aggiunge in fondo al file della banca BANCA i quesiti di FILE. I quesiti già presenti\n"
    "conservano il loro codice, quindi il file delle statistiche (BANCA.rec) resta allineato.\n"
    "Se BANCA non esiste viene creata con i 24 argomenti dell'edizione.\n"
    "FILE è in UTF-8, con o senza BOM, righe terminate da LF o CR LF.\n"
    "\n"
    "  --format aiken   domanda su una o più righe, poi le opzioni \"A. testo\" o \"A) testo\"\n"
    "                   (da 2 a 5), poi \"ANSWER: X\"; righe vuote tra i quesiti\n"
    "  --format gift    domande a scelta multipla: \"::titolo::\" facoltativo (un titolo numerico\n"
    "                   è il numero di gazzetta), testo, { =esatta ~errata ... }; commenti \"//\",\n"
    "                   righe \"$CATEGORY:\" (l'ultimo elemento del percorso è l'argomento),\n"
    "                   escape \\~ \\= \\# \\{ \\} \\: \\\\ e \\n (a capo); i commenti \"#\" alle\n"
    "                   risposte vengono ignorati. Gli altri tipi di domanda (vero/falso,\n"
    "                   risposta breve, abbinamento, numerica, aperta, con pesi) sono saltati\n"
    "  --format csv     intestazione argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n"
    "                   (colonne in qualsiasi ordine), separatore \";\" o \",\" come\n"
    "                   nell'intestazione, virgolette come in RFC 4180; esatta è una lettera\n"
    "                   A-E, numero il numero di gazzetta, difficolta 1-3, 9 per un quesito\n"
    "                   annullato, vuota se non valutata\n"
    "  --topic NOME     argomento (maiuscole e minuscole non contano) dei quesiti per cui il\n"
    "                   file non ne indica uno; deve essere un argomento della banca\n"
    "  --difficulty N   difficoltà (1 facile, 2 media, 3 difficile) dei quesiti per cui il file\n"
    "                   non la indica; senza, restano non valutati\n"
    "\n"
    "Pelmora mostra ogni testo importato esattamente come è scritto in FILE: \"&\", \"<br>\",\n"
    "\"<u>\" e simili vengono protetti, un a capo diventa un a capo. Pelmora mostra però gli\n"
    "spazi ripetuti come uno solo, i puntini di sospensione come \"...\" e le virgolette curve\n"
    "come diritte. Un quesito con un carattere che Windows-1252 non contiene, o con un\n"
    "testo che Pelmora non può mostrare com'è scritto, viene saltato e segnalato con la riga.\n"
    "Un quesito con meno risposte di quante la banca ne offre (\"NR:\") viene aggiunto con un\n"
    "avviso: Pelmora mostrerà vuote le risposte mancanti.\n"
    "\n"
    "Tutto o niente: a ogni errore (file non valido, argomento mancante o sconosciuto) la banca\n"
    "non viene toccata e il messaggio dice file, riga e motivo.\n"
    "Esce con 0 se ha aggiunto tutti i quesiti, 1 se ne ha saltati alcuni (elencati su stderr\n"
    "con la loro riga), 2 se non ha fatto nulla.\n";

struct Opzioni {
    QString file;
    QString banca;
    ModInterscambio::Formato formato = ModInterscambio::Formato::Aiken;
    ModInterscambio::Opzioni importazione;
};

bool LeggiOpzioni(const QStringList& args, Opzioni& o) {
    auto errore = [](const QString& motivo) {
        ErroreComando(kNome, motivo);
        return false;
    };
    bool haFormato = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool conValore = a == QLatin1String("--format") || a == QLatin1String("--bank") ||
                               a == QLatin1String("--topic") || a == QLatin1String("--difficulty");
        if (conValore) {
            if (i + 1 >= args.size())
                return errore(QStringLiteral("%1 vuole un valore (vedere --help)").arg(a));
            const QString v = args[++i];
            if (a == QLatin1String("--format")) {
                if (!ModInterscambio::FormatoDaNome(v, o.formato))
                    return errore(QStringLiteral("formato '%1' sconosciuto: aiken, gift o csv").arg(v));
                haFormato = true;
            } else if (a == QLatin1String("--bank")) {
                o.banca = v;
            } else if (a == QLatin1String("--topic")) {
                o.importazione.argomento = v;
            } else {
                if (v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("3"))
                    return errore(QStringLiteral("--difficulty vuole 1, 2 o 3"));
                o.importazione.difficolta = v.toInt();
            }
        } else if (a.startsWith(QLatin1Char('-')) || !o.file.isEmpty()) {
            return errore(QStringLiteral("argomento inatteso '%1' (vedere --help)").arg(a));
        } else {
            o.file = a;
        }
    }
    if (o.file.isEmpty() || !haFormato || o.banca.isEmpty())
        return errore(QStringLiteral("servono FILE, --format e --bank (vedere --help)"));
    return true;
}

bool LeggiTutto(const QString& path, QByteArray& dati) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ErroreFile(path, 0, QStringLiteral("impossibile aprire il file: %1").arg(f.errorString()));
        return false;
    }
    dati = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        ErroreFile(path, 0, QStringLiteral("errore di lettura: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

int Esegui(const QStringList& args) {
    Opzioni o;
    if (!LeggiOpzioni(args, o))
        return EsitoErrore;
    if (!FileDistinti::UscitaAmmessa(kNome, QStringLiteral("--bank"), o.banca,
                                     {{o.file, QStringLiteral("lo stesso file da importare")}}))
        return EsitoErrore;

    QByteArray sorgente;
    if (!LeggiTutto(o.file, sorgente))
        return EsitoErrore;
    const ModInterscambio::Lettura lettura = ModInterscambio::Leggi(o.formato, sorgente);
    if (lettura.errore) {
        ErroreFile(o.file, lettura.errore->riga, lettura.errore->motivo);
        return EsitoErrore;
    }

    // The bank as it is, or a new one with the edition's topics and five answers a question.
    cDocumento documento;
    QByteArray banca;
    const bool esiste = QFileInfo::exists(o.banca);
    if (esiste) {
        if (!LeggiTutto(o.banca, banca))
            return EsitoErrore;
        documento.LoadFromText(o.banca);
    } else {
        for (const QString& nome : ModEdizione::ArgomentiEdizione())
            documento.Argomenti().Add(nome);
        documento.SetNumRisposte(5);
        banca = ModInterscambio::RigheIntestazione(documento.Argomenti(), documento.NumRisposte());
    }

    const ModInterscambio::Importazione importazione =
        ModInterscambio::Prepara(documento, lettura, o.importazione);
    if (importazione.errore) {
        if (importazione.errore->riga > 0)
            ErroreFile(o.file, importazione.errore->riga, importazione.errore->motivo);
        else
            ErroreComando(kNome, importazione.errore->motivo);
        return EsitoErrore;
    }
    for (const ModInterscambio::Reperto& r : importazione.saltati)
        ErroreFile(o.file, r.riga, QStringLiteral("quesito saltato: ") + r.motivo);
    for (const ModInterscambio::Reperto& r : importazione.avvisi)
        ErroreFile(o.file, r.riga, QStringLiteral("avviso: ") + r.motivo);

    if (importazione.quesiti.isEmpty()) {
        if (importazione.saltati.isEmpty()) {
            ErroreFile(o.file, 0, QStringLiteral("il file non contiene quesiti"));
            return EsitoErrore;
        }
        ErroreFile(o.banca, 0, QStringLiteral("nessun quesito aggiunto: la banca non è stata toccata"));
        return EsitoTrovato;
    }

    QString motivo;
    if (!platform::WriteFileSafely(o.banca, ModInterscambio::Accoda(banca, importazione.quesiti), &motivo)) {
        ErroreFile(o.banca, 0, QStringLiteral("impossibile scrivere il file: %1").arg(motivo));
        return EsitoErrore;
    }

    // Records past the old questions belong to nobody yet, and the new questions would show them.
    const QString statistiche = o.banca + QStringLiteral(".rec");
    const qint64 record = QFileInfo(statistiche).size() / 20;
    if (esiste && record > documento.Quesiti().Count())
        ErroreFile(statistiche, 0,
                   QStringLiteral("avviso: il file ha %1 record per %2 quesiti; i quesiti aggiunti "
                                  "prendono le statistiche dei record in più")
                       .arg(record)
                       .arg(documento.Quesiti().Count()));

    const qint32 primo = importazione.quesiti.front()->Codice;
    const qint32 ultimo = importazione.quesiti.back()->Codice;
    Stampa(QStringLiteral("%1: %2 quesiti aggiunti (codici %3-%4), %5 saltati\n")
               .arg(o.banca)
               .arg(importazione.quesiti.size())
               .arg(primo)
               .arg(ultimo)
               .arg(importazione.saltati.size()));
    return importazione.saltati.isEmpty() ? EsitoOk : EsitoTrovato;
}

const RegistraComando registra{kNome, "aggiunge a una banca i quesiti di un file Aiken, GIFT o CSV", kUso,
                               Esegui};

} // namespace
