// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank print: a handed-off test as a .docx, with the printer's own loader and builder and
// no windows.
#include "Comando.h"
#include "FileDistinti.h"
#include "OpzioniComando.h"

#include "bank/ModCodepage.h"
#include "bank/ModEdizione.h"
#include "bank/ModFileSessione.h"
#include "platform/core/DataFolders.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"
#include "platform/word/DocxWriter.h"
#include "printer/logic/CTessaro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

namespace {

// The command's name: it registers the command, prefixes every error message and names the command
// in the --out check.
const char* const kNome = "print";

// Printed as is when the arguments ask for help, before any option is parsed, so a help request
// never fails on a bad option.
const char* const kAiuto =
    "Uso: pelmora-bank print PASSAGGIO --layout 1|2 [--shuffle] [--seed N] [--no-topic] [--no-code]\n"
    "                        [--explanations]\n"
    "                        [--bank-dir CARTELLA] --out FILE.docx\n"
    "\n"
    "Scrive il test di un file di passaggio (o di una sessione) come documento di videoscrittura,\n"
    "come fa la stampa TessaroQRV27: i quesiti nell'ordine del file, poi la griglia delle\n"
    "risposte su una nuova pagina. Nessuna finestra.\n"
    "\n"
    "  PASSAGGIO             il file che Pelmora scrive per la stampa, o una sessione (.test);\n"
    "                        \"-\" lo legge dallo standard input, cosi' che\n"
    "                          pelmora-bank draw --bank-dir D | pelmora-bank print - --bank-dir D \\\n"
    "                              --layout 1 --out test.docx\n"
    "                        vada dalla banca al documento in un passo\n"
    "  --layout 1            \"Su più righe\": ogni quesito seguito dalle sue cinque risposte\n"
    "  --layout 2            \"Su più colonne\": una tabella, un quesito per riga\n"
    "  --shuffle             mescola di nuovo le risposte di ogni quesito (la griglia segue)\n"
    "  --seed N              con --shuffle: stesso N, stesso mescolamento (versioni riproducibili)\n"
    "  --no-topic            senza l'argomento dopo ogni quesito\n"
    "  --no-code             senza il numero di gazzetta di ogni quesito\n"
    "  --explanations        aggiunge dopo la griglia le \"Soluzioni commentate\": numero, lettera\n"
    "                        esatta e spiegazione di ogni quesito che ne ha una\n"
    "  --bank-dir CARTELLA   cartella della banca nominata nel file (vale solo il nome, senza\n"
    "                        percorso); predefinita la cartella della banca di Pelmora\n"
    "                        (accanto a pelmora-bank, o quella dell'installazione)\n"
    "  --out FILE            il .docx da scrivere; un file esistente viene sostituito, ma non\n"
    "                        PASSAGGIO, la banca o il file delle statistiche\n"
    "\n"
    "Esce con 0 se il documento è stato scritto, 2 in caso di errore (argomenti non validi,\n"
    "file non leggibile, banca mancante o di altro formato, codice assente o ripetuto).\n";

// Reports motivo under the command's name and yields the error exit code, so each check can end
// Esegui with a single return.
int Errore(const QString& motivo) {
    ErroreComando(kNome, motivo);
    return EsitoErrore;
}

} // namespace

// Checks the options, reads the handoff's first two lines to learn which files the output must not
// replace, then loads the test with the printer's loader and builds the .docx. Each failure
// returns EsitoErrore after one message; success prints the output name, the question count and
// the layout.
static int Esegui(const QStringList& args) {
    if (ChiedeAiuto(args)) {
        Stampa(QString::fromUtf8(kAiuto));
        return EsitoOk;
    }

    QCommandLineParser parser;
    OpzioniComando::Prepara(parser);
    const QCommandLineOption layout(QStringLiteral("layout"), QString(), QStringLiteral("1|2"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption bankDir(QStringLiteral("bank-dir"), QString(), QStringLiteral("CARTELLA"));
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("N"));
    const QCommandLineOption shuffle(QStringLiteral("shuffle"));
    const QCommandLineOption noTopic(QStringLiteral("no-topic"));
    const QCommandLineOption noCode(QStringLiteral("no-code"));
    const QCommandLineOption explanations(QStringLiteral("explanations"));
    // Every option this command accepts; Analizza refuses any other with the sconosciuta message.
    const QList<QCommandLineOption> elenco{layout,  out,     bankDir, seed,
                                           shuffle, noTopic, noCode,  explanations};
    // Each option that wants a value says which, given or not.
    const auto valoreNonValido = [](const QString& opzione) {
        if (opzione == QLatin1String("--layout"))
            return QStringLiteral("--layout vuole 1 o 2");
        if (opzione == QLatin1String("--out"))
            return QStringLiteral("--out vuole un nome di file");
        if (opzione == QLatin1String("--bank-dir"))
            return QStringLiteral("--bank-dir vuole una cartella esistente");
        // Any other option reaching here is --seed, the only remaining one that takes a value.
        return QStringLiteral("--seed vuole un numero intero");
    };
    OpzioniComando::Messaggi messaggi;
    messaggi.sconosciuta = QStringLiteral("opzione sconosciuta %1 (vedi --help)");
    // An option given without its value gets the same text that the checks below give for a bad
    // value.
    messaggi.senzaValore = valoreNonValido;
    QString errore;
    if (!OpzioniComando::Analizza(parser, elenco, args, errore, messaggi))
        return Errore(errore);
    const QStringList posizionali = parser.positionalArguments();
    // Extra positional arguments are refused here; a missing one is refused only after every
    // option has been checked, so option errors come first.
    if (posizionali.size() > 1)
        return Errore(QStringLiteral("un solo file di passaggio (vedi --help)"));
    // value(0) is empty when no positional argument was given.
    const QString handoff = posizionali.value(0);
    int formato = 0;
    if (parser.isSet(layout)) {
        const QString v = parser.value(layout);
        // Only the exact texts 1 and 2 pass, so "01" is refused; formato stays 0 when --layout is
        // absent, which is caught below.
        if (v != QLatin1String("1") && v != QLatin1String("2"))
            return Errore(valoreNonValido(QStringLiteral("--layout")));
        formato = v.toInt();
    }
    const QString uscita = parser.value(out);
    // An --out given with an empty value is refused here; an absent --out is refused below.
    if (parser.isSet(out) && uscita.isEmpty())
        return Errore(valoreNonValido(QStringLiteral("--out")));
    const QString cartellaBanca = parser.value(bankDir);
    // The folder must already exist; its absolute path later becomes the program folder.
    if (parser.isSet(bankDir) && !QFileInfo(cartellaBanca).isDir())
        return Errore(valoreNonValido(QStringLiteral("--bank-dir")));
    std::optional<quint64> seme;
    if (parser.isSet(seed)) {
        bool ok = false;
        // A value that is not an unsigned 64-bit integer, such as "abc", leaves ok false.
        seme = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return Errore(valoreNonValido(QStringLiteral("--seed")));
    }
    const bool mescola = parser.isSet(shuffle);
    // --no-topic and --no-code turn off what is shown by default, while --shuffle and
    // --explanations turn on what is off by default.
    const bool argomenti = !parser.isSet(noTopic);
    const bool codici = !parser.isSet(noCode);
    const bool spiegazioni = parser.isSet(explanations);
    // The required arguments are checked in this order: handoff file, layout, output.
    if (handoff.isEmpty())
        return Errore(QStringLiteral("manca il file di passaggio (vedi --help)"));
    if (formato == 0)
        return Errore(QStringLiteral("serve --layout 1 o --layout 2"));
    if (uscita.isEmpty())
        return Errore(QStringLiteral("serve --out FILE.docx"));

    // Standard input goes through a temporary file: the loader reads a file, as the printer does.
    QTemporaryFile copia;
    // percorso is what the loader opens; nomeMostrato is what error messages name. They differ
    // only for standard input.
    QString percorso = handoff;
    QString nomeMostrato = handoff;
    // copia lives for the whole of Esegui, so the temporary file outlasts both the reading here
    // and the loading below.
    if (handoff == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly) || !copia.open())
            return Errore(QStringLiteral("impossibile leggere lo standard input"));
        // readAll takes the whole input at once; flush puts the bytes in the file before the
        // loader opens it by name.
        if (copia.write(in.readAll()) < 0 || !copia.flush())
            return Errore(
                QStringLiteral("impossibile conservare lo standard input: %1").arg(copia.errorString()));
        percorso = copia.fileName();
        nomeMostrato = QStringLiteral("<stdin>");
    }

    // Set before the bank paths below are derived and before the test is loaded.
    if (!cartellaBanca.isEmpty())
        platform::SetProgramFolder(QFileInfo(cartellaBanca).absoluteFilePath());

    // The printer takes a file of another kind for an empty test; on the command line it is a mistake.
    // The first lines also name the bank, which the document must not replace.
    QList<FileDistinti::Protetto> protetti;
    // Only a named file is protected; for standard input the path is a temporary file.
    if (percorso == handoff)
        protetti.append({handoff, QStringLiteral("il file di passaggio")});
    try {
        ModFileSessione::cLettore lettore(percorso);
        QByteArray riga;
        if (!lettore.Prossima(riga) ||
            ModFileSessione::Riconosci(riga) != ModFileSessione::Intestazione::Attuale) {
            ErroreFile(nomeMostrato, 1,
                       QStringLiteral("non è un file di passaggio: la prima riga deve essere \"%1\"")
                           .arg(QString::fromLatin1(ModFileSessione::IntestazioneAttuale())));
            return EsitoErrore;
        }
        // The edition's bank is always protected; the bank named in the second line is added
        // unless it repeats one already listed.
        QStringList banche{ModEdizione::NomeFileBancaEdizione()};
        if (lettore.Prossima(riga)) {
            const QList<QByteArray> campi = ModFileSessione::Campi(riga);
            // A second line with too few fields names no bank, so only the edition's bank is
            // protected.
            if (campi.size() > ModFileSessione::CampoBanca) {
                // The field goes through DaCp1252 and is trimmed before NomeBancaSicuro; an empty
                // result adds nothing.
                const QString nome = tessaro::NomeBancaSicuro(
                    ModCodepage::DaCp1252(campi[ModFileSessione::CampoBanca]).trimmed());
                if (!nome.isEmpty() && !banche.contains(nome))
                    banche.append(nome);
            }
        }
        for (const QString& nome : banche) {
            // Each bank is protected in the bank folder, together with the files FileDellaBanca
            // lists for it under the user data folder.
            protetti.append({platform::InBankFolder(nome), QStringLiteral("il file della banca")});
            protetti += FileDistinti::FileDellaBanca(platform::UserDataFolder(), nome);
        }
    } catch (const cErrore& e) {
        // A missing or inaccessible file gets one plain message, while other errors keep their own
        // description; 0 is passed because no single line is at fault.
        ErroreFile(nomeMostrato, 0,
                   e.Numero() == Err::FileNotFound || e.Numero() == Err::PathFileAccess
                       ? QStringLiteral("impossibile aprire il file")
                       : e.Descrizione());
        return EsitoErrore;
    }
    // --out is checked against every protected path before anything is loaded or written.
    if (!FileDistinti::UscitaAmmessa(kNome, QStringLiteral("--out"), uscita, protetti))
        return EsitoErrore;

    // Set before CaricaQuesitiDaSessione, which receives mescola, so the same N gives the same
    // shuffle.
    if (seme)
        platform::Random::SetSeed(*seme);

    tessaro::CTessaro tessaro;
    try {
        tessaro.CaricaQuesitiDaSessione(percorso, mescola);
    } catch (const cErrore& e) {
        ErroreFile(nomeMostrato, 0,
                   e.Descrizione().isEmpty() ? cErrore::DescrizioneStandard(e.Numero()) : e.Descrizione());
        return EsitoErrore;
    }

    // Layout and display flags are set after loading and before Build; this command never shows
    // difficulty.
    tessaro.Formato = formato;
    tessaro.MostraArgomenti = argomenti;
    tessaro.MostraCodici = codici;
    tessaro.IncludiSpiegazioni = spiegazioni;
    tessaro.MostraDifficolta = false;
    platform::word::DocxWriter::Opzioni opzioni;
    // The writer gets the absolute path of --out; apri stays false, as the command opens no
    // windows.
    opzioni.file = QFileInfo(uscita).absoluteFilePath();
    opzioni.apri = false;
    // The printer takes ownership of the writer, and Build writes the document through it.
    tessaro.SetWordApp(std::make_unique<platform::word::DocxWriter>(opzioni));
    try {
        tessaro.Build();
    } catch (const cErrore& e) {
        // Build failures name the output file, with the error number and its description.
        ErroreFile(uscita, 0, QStringLiteral("errore %1: %2").arg(e.Numero()).arg(e.Descrizione()));
        return EsitoErrore;
    }
    // For example: "test.docx: 40 quesiti, formato 1".
    Stampa(QStringLiteral("%1: %2 quesiti, formato %3\n")
               .arg(uscita)
               .arg(tessaro.Quesiti().Count())
               .arg(formato));
    return EsitoOk;
}

// A static object, so the command is registered with its name, summary and Esegui before main
// runs.
static const RegistraComando registra{kNome, "scrive un test passato alla stampa come documento .docx",
                                      Esegui};
