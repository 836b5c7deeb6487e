// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank import: adds the questions of an Aiken, GIFT or CSV file at the end of a bank.

#include "Comando.h"
#include "FileDistinti.h"
#include "ImmaginiInterscambio.h"
#include "OpzioniComando.h"

#include "bank/ModEdizione.h"
#include "bank/ModImmagini.h"
#include "bank/ModInterscambio.h"
#include "bank/cDocumento.h"
#include "platform/core/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char kNome[] = "import";

const char kUso[] =
    "Uso: pelmora-bank import FILE --format aiken|gift|csv --bank BANCA [--topic NOME]\n"
    "                         [--map-category CATEGORIA=ARGOMENTO]... [--difficulty 1|2|3]\n"
    "                         [--encoding utf-8|windows-1252]\n"
    "\n"
    "Aggiunge in fondo al file della banca BANCA i quesiti di FILE. I quesiti già presenti\n"
    "conservano il loro codice, quindi il file delle statistiche (BANCA.rec) resta allineato.\n"
    "Se BANCA non esiste viene creata con i 24 argomenti dell'edizione.\n"
    "FILE è in UTF-8, con o senza BOM; un file che non è UTF-8 valido viene letto come\n"
    "Windows-1252 (ciò che Excel e Blocco note salvano in Italia), e lo si dice su stderr.\n"
    "Righe terminate da LF, CR LF o CR. I testi sono normalizzati in NFC (gli accenti\n"
    "scomposti di alcuni programmi diventano lettere accentate).\n"
    "\n"
    "  --format aiken   domanda su una o più righe, poi le opzioni \"A. testo\", \"A) testo\" o\n"
    "                   \"A.testo\", poi \"ANSWER: X\"; le righe vuote non contano\n"
    "  --format gift    domande a scelta multipla: \"::titolo::\" facoltativo (un titolo numerico\n"
    "                   è il numero di gazzetta), testo, { =esatta ~errata ... }; commenti \"//\"\n"
    "                   (\"[tag:difficolta-N]\" e \"[tag:annullato]\" danno difficoltà e\n"
    "                   annullamento), righe \"$CATEGORY:\" (l'ultimo elemento del percorso, come\n"
    "                   \"$course$/top/Cardiologia\", è l'argomento), escape \\~ \\= \\# \\{ \\} \\:\n"
    "                   \\\\ e \\n (a capo); i commenti \"#\" alle risposte vengono ignorati,\n"
    "                   il commento generale \"####testo\" prima di \"}\" è la spiegazione.\n"
    "                   I segni di formato \"[plain]\" e \"[moodle]\" davanti a un testo vengono\n"
    "                   tolti; un testo \"[html]\" diventa testo: paragrafi e <br> vanno a capo,\n"
    "                   <u> sottolinea, grassetto e corsivo si perdono, <sub> e <sup> restano\n"
    "                   testo (10<sup>2</sup> diventa 10²), le entità diventano caratteri\n"
    "                   (&alpha; diventa \"alfa\" come nella banca)\n"
    "  --format csv     intestazione argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n"
    "                   (colonne in qualsiasi ordine), separatore \";\", \",\" o tab come\n"
    "                   nell'intestazione o come dice una prima riga \"sep=;\" di Excel,\n"
    "                   virgolette come in RFC 4180; esatta è una lettera A-E, numero il numero\n"
    "                   di gazzetta, difficolta 1-3, 9 per un quesito annullato, 0 se non\n"
    "                   valutato, vuota per la difficoltà di --difficulty. Colonne facoltative\n"
    "                   dopo esatta: commento (la spiegazione) e immagine (il percorso\n"
    "                   dell'immagine relativo a FILE, una per riga della cella; viene copiata\n"
    "                   nella cartella \"immagini\" accanto a BANCA, dove lo stesso nome non può\n"
    "                   indicare un'altra immagine; niente percorsi assoluti né \"..\")\n"
    "  --topic NOME     mette tutti i quesiti nell'argomento NOME della banca (maiuscole e\n"
    "                   minuscole non contano), qualunque argomento o categoria dica il file\n"
    "  --map-category \"CATEGORIA=ARGOMENTO\"\n"
    "                   i quesiti della categoria CATEGORIA del file (il percorso intero o il\n"
    "                   suo ultimo elemento; in CSV la colonna argomento) vanno nell'argomento\n"
    "                   ARGOMENTO della banca; \"=ARGOMENTO\" vale per i quesiti di cui il file\n"
    "                   non dice la categoria; ripetibile\n"
    "  --difficulty N   difficoltà (1 facile, 2 media, 3 difficile) dei quesiti per cui il file\n"
    "                   non la indica; senza, restano non valutati\n"
    "  --encoding NOME  legge FILE come utf-8 o come windows-1252, senza indovinare\n"
    "\n"
    "Pelmora mostra ogni testo importato esattamente come è scritto in FILE: \"&\", \"<br>\",\n"
    "\"<u>\" e simili vengono protetti, un a capo diventa un a capo. Pelmora mostra però gli\n"
    "spazi ripetuti come uno solo, i puntini di sospensione come \"...\" e le virgolette curve\n"
    "come diritte; un tab è uno spazio.\n"
    "\n"
    "Quesiti saltati: un quesito che la banca non può tenere viene saltato, segnalato su\n"
    "stderr con file, riga e motivo, e gli altri vengono aggiunti: altri tipi di domanda GIFT\n"
    "(vero/falso, risposta breve, abbinamento, numerica, aperta, a completamento, con pesi,\n"
    "con più risposte esatte), titolo \"::\" non chiuso, più di 5 risposte o più di quante la\n"
    "banca ne usi (\"NR:\"), HTML più ricco di quello detto sopra, testo markdown, un\n"
    "carattere che Windows-1252 non contiene, un testo che Pelmora non può mostrare com'è\n"
    "scritto. Un quesito con meno risposte di quante la banca ne offre viene aggiunto con un\n"
    "avviso: Pelmora mostrerà vuote le risposte mancanti.\n"
    "\n"
    "Errori, tutto o niente: un file rotto lascia la banca com'è e il messaggio dice file,\n"
    "riga e motivo. Sono errori: UTF-8 non valido con --encoding utf-8, caratteri di\n"
    "controllo (NUL e simili; il tab è ammesso), una riga di oltre 1 MiB, un testo di oltre\n"
    "20000 caratteri o un quesito di oltre 1 Mi caratteri, \"{\" o virgolette non chiuse,\n"
    "opzioni Aiken fuori ordine o senza \"ANSWER:\", colonne CSV mancanti, sconosciute o in\n"
    "numero sbagliato, valori non validi, risposte vuote tra risposte piene, un argomento\n"
    "mancante o che la banca non ha (il messaggio elenca quelli della banca), un'immagine\n"
    "con un percorso non ammesso, mancante o con il nome di un'altra immagine già presente.\n"
    "\n" PELMORA_TABELLA_USCITE;

struct Opzioni {
    QString file;
    QString banca;
    ModInterscambio::Formato formato = ModInterscambio::Formato::Aiken;
    ModInterscambio::Codifica codifica = ModInterscambio::Codifica::Automatica;
    ModInterscambio::Opzioni importazione;
};

bool LeggiOpzioni(const QStringList& args, Opzioni& o) {
    auto errore = [](const QString& motivo) {
        ErroreComando(kNome, motivo);
        return false;
    };
    QCommandLineParser parser;
    OpzioniComando::Prepara(parser);
    const QCommandLineOption formato(QStringLiteral("format"), QString(), QStringLiteral("FORMATO"));
    const QCommandLineOption banca(QStringLiteral("bank"), QString(), QStringLiteral("BANCA"));
    const QCommandLineOption argomento(QStringLiteral("topic"), QString(), QStringLiteral("NOME"));
    const QCommandLineOption difficolta(QStringLiteral("difficulty"), QString(), QStringLiteral("N"));
    const QCommandLineOption categoria(QStringLiteral("map-category"), QString(),
                                       QStringLiteral("CATEGORIA=ARGOMENTO"));
    const QCommandLineOption codifica(QStringLiteral("encoding"), QString(), QStringLiteral("NOME"));
    const QList<QCommandLineOption> opzioni{formato, banca, argomento, difficolta, categoria, codifica};
    QString motivo;
    if (!OpzioniComando::Analizza(parser, opzioni, args, motivo))
        return errore(motivo);
    const QStringList file = parser.positionalArguments();
    if (file.size() > 1)
        return errore(QStringLiteral("argomento inatteso '%1' (vedere --help)").arg(file[1]));
    o.file = file.value(0);
    if (parser.isSet(formato) && !ModInterscambio::FormatoDaNome(parser.value(formato), o.formato))
        return errore(
            QStringLiteral("formato '%1' sconosciuto: aiken, gift o csv").arg(parser.value(formato)));
    o.banca = parser.value(banca);
    o.importazione.argomento = parser.value(argomento);
    for (const QString& v : parser.values(categoria)) {
        // A category may hold "=" itself; a topic of the bank does not.
        const qsizetype uguale = v.lastIndexOf(u'=');
        if (uguale < 0 || v.mid(uguale + 1).trimmed().isEmpty())
            return errore(QStringLiteral("--map-category vuole \"CATEGORIA=ARGOMENTO\", non '%1'").arg(v));
        o.importazione.categorie.append({v.left(uguale).trimmed(), v.mid(uguale + 1).trimmed()});
    }
    if (parser.isSet(codifica) && !ModInterscambio::CodificaDaNome(parser.value(codifica), o.codifica))
        return errore(
            QStringLiteral("codifica '%1' sconosciuta: utf-8 o windows-1252").arg(parser.value(codifica)));
    if (parser.isSet(difficolta)) {
        const QString v = parser.value(difficolta);
        if (v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("3"))
            return errore(QStringLiteral("--difficulty vuole 1, 2 o 3"));
        o.importazione.difficolta = v.toInt();
    }
    if (o.file.isEmpty() || !parser.isSet(formato) || o.banca.isEmpty())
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

    ModInterscambio::Lettura lettura;
    {
        QFile f(o.file);
        if (!f.open(QIODevice::ReadOnly)) {
            ErroreFile(o.file, 0, QStringLiteral("impossibile aprire il file: %1").arg(f.errorString()));
            return EsitoErrore;
        }
        lettura = ModInterscambio::Leggi(o.formato, f, o.codifica);
        if (f.error() != QFileDevice::NoError) {
            ErroreFile(o.file, 0, QStringLiteral("errore di lettura: %1").arg(f.errorString()));
            return EsitoErrore;
        }
    }
    if (lettura.windows1252 && o.codifica == ModInterscambio::Codifica::Automatica)
        ErroreFile(o.file, 0,
                   QStringLiteral("avviso: il file non è UTF-8 valido, letto come Windows-1252 "
                                  "(--encoding per sceglierlo)"));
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
    // The texts as read are in the questions now; the bank to write needs the room.
    lettura = {};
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
        return EsitoErrore;
    }

    // Every image is checked before any is copied, and copied before the bank names it.
    ImmaginiInterscambio::cPiano immagini;
    for (const ModInterscambio::ImmagineImportata& i : importazione.immagini) {
        QString motivo;
        const QString da = ImmaginiInterscambio::Sorgente(o.file, i.percorso, motivo);
        const QString a = ModImmagini::Percorso(o.banca, i.nome);
        if (!da.isEmpty() && a.isEmpty())
            motivo = QStringLiteral("\"%1\" nella cartella \"%2\" porta fuori dalla cartella")
                         .arg(i.nome, ModImmagini::CartellaDi(o.banca));
        if (da.isEmpty() || a.isEmpty() || !immagini.Aggiungi(da, a, motivo)) {
            ErroreFile(o.file, i.riga, motivo);
            ErroreFile(o.banca, 0, QStringLiteral("nessun quesito aggiunto: la banca non è stata toccata"));
            return EsitoErrore;
        }
    }
    QString motivo;
    if (!immagini.Esegui(motivo)) {
        ErroreFile(o.banca, 0, motivo);
        return EsitoErrore;
    }
    if (!platform::WriteFileSafely(o.banca, ModInterscambio::Accoda(std::move(banca), importazione.quesiti),
                                   &motivo)) {
        immagini.Annulla();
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
