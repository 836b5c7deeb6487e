// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank draw: draws a test the way the trainer does and writes it as a hand-off file.

#include "Comando.h"
#include "FileDistinti.h"
#include "OpzioniComando.h"

#include "bank/ModEdizione.h"
#include "bank/ModFileSessione.h"
#include "bank/ModFileTesto.h"
#include "platform/core/DataFolders.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"
#include "trainer/logic/ModAvvisi.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModSessione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Used both as the prefix of every error message and as the name the command is registered under.
const char kNome[] = "draw";

const char kUso[] =
    "Uso: pelmora-bank draw [--bank-dir CARTELLA] [--topic N] [--order N] [--number N] [--start N]\n"
    "                       [--keep-answer-order] [--seed N] [--out FILE]\n"
    "\n"
    "Estrae un test come lo estrae Pelmora dalla banca \"qrv27.bin\" e lo scrive nel formato del\n"
    "file di sessione (sei righe, posizione 0), come il file passato alla stampa.\n"
    "\n"
    "  --bank-dir CARTELLA   cartella con \"qrv27.bin\"; vi si trova o vi si crea il file delle\n"
    "                        statistiche \"qrv27.bin.rec\" (nessun record viene modificato).\n"
    "                        Senza, la banca e le statistiche di Pelmora: accanto a pelmora-bank\n"
    "                        in una copia portatile; in una copia installata la banca\n"
    "                        dell'installazione e le statistiche nella cartella dei dati\n"
    "                        dell'utente\n"
    "  --topic N             numero dell'argomento (1..numero di argomenti); 0, il predefinito,\n"
    "                        per nessun argomento\n"
    "  --order N             ordine: 0 Casuale (predefinito), 1 Prima le risposte errate,\n"
    "                        2 Prima i quesiti meno proposti, 3 Originale come da gazzetta,\n"
    "                        4 Solo le risposte errate, 5 SIMULAZIONE ESAME (40 quesiti\n"
    "                        dell'argomento comune e 20 dell'argomento scelto),\n"
    "                        6 SIMULAZIONE UFFICIALE (da tutta la banca senza gli annullati,\n"
    "                        ripartiti fra gli argomenti in proporzione ai loro quesiti;\n"
    "                        --topic non conta), 7 RIPASSO PROGRAMMATO (i quesiti da ripassare\n"
    "                        secondo lo storico, i meno ricordati per primi, poi quelli mai\n"
    "                        risposti); ogni altro valore lascia l'ordine della banca\n"
    "  --number N            quanti quesiti tenere; 0 per tutti. Predefinito: 0, per l'ordine 6\n"
    "                        140\n"
    "  --start N             per l'ordine 3 con un argomento: primo numero di gazzetta (predefinito 1)\n"
    "  --keep-answer-order   lascia le risposte nell'ordine originale invece di mescolarle\n"
    "  --seed N              estrazione riproducibile: stesso seme, stessa banca, stesso test\n"
    "  --out FILE            scrive in FILE (sostituendolo solo a scrittura riuscita);\n"
    "                        senza, scrive sullo standard output. FILE non può essere la\n"
    "                        banca né il file delle statistiche\n"
    "\n"
    "Le righe terminano con CR LF, in Windows-1252. Se il file delle statistiche non può\n"
    "essere scritto lo dice su stderr e continua. Esce con 0 se il test è stato scritto,\n"
    "2 in caso di errore (argomenti non validi, cartella o banca mancante, banca illeggibile,\n"
    "vuota o non di Pelmora, argomento fuori dall'elenco della banca, FILE uguale alla banca\n"
    "o alle statistiche).\n";

// numero and seme are optional so that "not given" can be told apart from 0. An absent numero
// takes a default that depends on the order, while an explicit 0 means every question.
struct Opzioni {
    QString cartella;
    // 0 means no topic. Negative values are rejected in LeggiOpzioni.
    qint32 argomento = 0;
    qint32 ordine = 0;
    std::optional<qint32> numero;
    // First gazette number, used only by order 3 with a topic.
    qint32 idIniziale = 1;
    bool mantieniRisposte = false;
    std::optional<quint64> seme;
    QString uscita;
};

// Trims before parsing, so " 5 " is accepted. toInt sets valore to 0 when parsing fails, so
// callers must check the result.
bool Intero(const QString& testo, qint32& valore) {
    bool ok = false;
    valore = testo.trimmed().toInt(&ok);
    return ok;
}

// Reads the arguments; on error reports it and returns false.
bool LeggiOpzioni(const QStringList& args, Opzioni& o) {
    // Reports the reason and yields false, so every check below can end with "return errore(...)".
    auto errore = [](const QString& motivo) {
        ErroreComando(kNome, motivo);
        return false;
    };
    QCommandLineParser parser;
    OpzioniComando::Prepara(parser);
    const QCommandLineOption cartella(QStringLiteral("bank-dir"), QString(), QStringLiteral("CARTELLA"));
    const QCommandLineOption argomento(QStringLiteral("topic"), QString(), QStringLiteral("N"));
    const QCommandLineOption ordine(QStringLiteral("order"), QString(), QStringLiteral("N"));
    const QCommandLineOption numero(QStringLiteral("number"), QString(), QStringLiteral("N"));
    const QCommandLineOption inizio(QStringLiteral("start"), QString(), QStringLiteral("N"));
    const QCommandLineOption seme(QStringLiteral("seed"), QString(), QStringLiteral("N"));
    const QCommandLineOption uscita(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption mantieni(QStringLiteral("keep-answer-order"));
    const QList<QCommandLineOption> opzioni{cartella, argomento, ordine, numero,
                                            inizio,   seme,      uscita, mantieni};
    // Replaces the default texts for an unknown option and for an option given without its value.
    OpzioniComando::Messaggi messaggi;
    messaggi.sconosciuta = QStringLiteral("opzione sconosciuta '%1' (vedere --help)");
    messaggi.senzaValore = [](const QString& opzione) {
        return QStringLiteral("manca il valore di %1").arg(opzione);
    };
    QString motivo;
    if (!OpzioniComando::Analizza(parser, opzioni, args, motivo, messaggi))
        return errore(motivo);
    o.mantieniRisposte = parser.isSet(mantieni);
    // An empty --bank-dir is refused because an empty cartella later means "use the default
    // folders". Without this check, --bank-dir "" would fall back to them silently.
    if (parser.isSet(cartella)) {
        o.cartella = parser.value(cartella);
        if (o.cartella.isEmpty())
            return errore(QStringLiteral("--bank-dir vuoto"));
    }
    // An empty --out is refused for the same reason: an empty uscita means standard output.
    if (parser.isSet(uscita)) {
        o.uscita = parser.value(uscita);
        if (o.uscita.isEmpty())
            return errore(QStringLiteral("--out vuoto"));
    }
    if (parser.isSet(seme)) {
        const QString v = parser.value(seme);
        bool ok = false;
        // Parsed as an unsigned 64-bit number, so any quint64 can be a seed.
        const quint64 s = v.trimmed().toULongLong(&ok);
        if (!ok)
            return errore(QStringLiteral("--seed vuole un numero intero non negativo, non '%1'").arg(v));
        o.seme = s;
    }
    // Puts the option's own name in the error. For example, --order abc gives "--order vuole un
    // numero intero, non 'abc'".
    const auto intero = [&](const QCommandLineOption& opzione, qint32& n) {
        const QString v = parser.value(opzione);
        if (Intero(v, n))
            return true;
        return errore(
            QStringLiteral("--%1 vuole un numero intero, non '%2'").arg(opzione.names().front(), v));
    };
    // One scratch value is shared by the options below. Each one overwrites it before it is read.
    qint32 n = 0;
    if (parser.isSet(argomento)) {
        if (!intero(argomento, n))
            return false;
        // 0 stays allowed here, since it means "no topic".
        if (n < 0)
            return errore(QStringLiteral("--topic non può essere negativo"));
        o.argomento = n;
    }
    // The order is not range-checked. Per the usage text, a value outside 0..7 leaves the bank's
    // own order.
    if (parser.isSet(ordine)) {
        if (!intero(ordine, n))
            return false;
        o.ordine = n;
    }
    if (parser.isSet(numero)) {
        if (!intero(numero, n))
            return false;
        // An explicit --number 0 sets the optional, so with order 6 it yields every question
        // instead of the default 140.
        if (n < 0)
            return errore(QStringLiteral("--number non può essere negativo"));
        o.numero = n;
    }
    // The start number is taken as given, with no sign or range check.
    if (parser.isSet(inizio)) {
        if (!intero(inizio, n))
            return false;
        o.idIniziale = n;
    }
    // The command takes no file: everything is an option.
    if (!parser.positionalArguments().isEmpty())
        return errore(messaggi.sconosciuta.arg(parser.positionalArguments().front()));
    return true;
}

// Fills the settings as the setup window does and draws; the rows of the hand-off file.
// avviso: why the statistics of the test could not be recorded, empty when they could.
QList<QByteArray> Estrai(const Opzioni& o, QString& avviso) {
    // The trainer's global state is reset before anything is set, so no value from an earlier draw
    // can leak in. Both the global bank name and TestSettings receive the edition's bank name.
    AzzeraStatoGlobale();
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = ModEdizione::NomeFileBancaEdizione();
    TestSettings.Argomento = o.argomento;
    TestSettings.Ordine = o.ordine;
    // The official simulation has 140 questions unless told otherwise.
    TestSettings.Numero = o.numero.value_or(o.ordine == OrdineSimulazioneUfficiale ? 140 : 0);
    TestSettings.IDIniziale = o.idIniziale;
    TestSettings.DontMixAnswers = o.mantieniRisposte;
    TestSettings.RecordErrors = true;
    TestSettings.LowerCase = false;
    TestSettings.Ore = 0;
    TestSettings.Minuti = 0;
    // The seed is set only when given. Without --seed the draw uses the generator as it stands.
    if (o.seme)
        platform::Random::SetSeed(*o.seme);

    // The simulation is cleared on every draw and composed only for order 5, before EstraiQuesiti
    // runs.
    AzzeraSimulazione();
    if (o.ordine == 5)
        ComponiSimulazione();
    EstraiQuesiti();
    // Read before the state is reset below, while the reason is still available.
    avviso = MotivoStatisticheNonRegistrate();
    // Position 0 of the session file, as the usage text states.
    QList<QByteArray> righe = RigheSessione(0);
    AzzeraStatoGlobale(); // closes the statistics file
    return righe;
}

// Why the bank cannot be drawn from (no rights, empty, no topic line: not a bank); empty when
// it can. The trainer's reader would take such a file for an empty bank.
QString BancaIlleggibile(const QString& banca) {
    // The checks run in order: open, non-empty, then a scan for the first "AM:" line, which proves
    // the file is a bank and returns at once.
    QFile f(banca);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("impossibile leggere la banca: %1").arg(f.errorString());
    if (f.size() == 0)
        return QStringLiteral("la banca è vuota");
    ModFileTesto::cLettoreRighe lettore(f, 64 * 1024);
    QByteArrayView riga;
    while (lettore.Prossima(riga))
        if (riga.startsWith("AM:"))
            return QString();
    // The loop also ends on a read error, so the file's error state separates a failed read from a
    // real end of file with no "AM:" line.
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("errore di lettura della banca: %1").arg(f.errorString());
    return QStringLiteral("non è un file della banca: nessun argomento (righe \"AM:\")");
}

// The rows carry no line end; each one is followed by CR LF here. Returns false at the first short
// write or if the final flush fails.
bool ScriviStdout(const QList<QByteArray>& righe) {
#ifdef _WIN32
    // The line ends are written as they are: no CR added in front of the LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    for (const QByteArray& r : righe) {
        if (std::fwrite(r.constData(), 1, size_t(r.size()), stdout) != size_t(r.size()) ||
            std::fwrite("\r\n", 1, 2, stdout) != 2)
            return false;
    }
    return std::fflush(stdout) == 0;
}

int Esegui(const QStringList& args) {
    // Help is checked before the options are parsed, so --help prints the usage even next to
    // options that would be invalid.
    if (ChiedeAiuto(args)) {
        Stampa(QString::fromUtf8(kUso));
        return EsitoOk;
    }
    Opzioni o;
    if (!LeggiOpzioni(args, o))
        return EsitoErrore;

    if (!o.cartella.isEmpty() && !QFileInfo(o.cartella).isDir()) {
        ErroreFile(o.cartella, 0, QStringLiteral("la cartella non esiste"));
        return EsitoErrore;
    }
    // With no --bank-dir the bank is looked up in the program's bank folder, otherwise in the
    // given folder, always under the edition's file name.
    const QString banca = o.cartella.isEmpty()
                              ? platform::InBankFolder(ModEdizione::NomeFileBancaEdizione())
                              : QDir(o.cartella).filePath(ModEdizione::NomeFileBancaEdizione());
    if (!QFileInfo(banca).isFile()) {
        ErroreFile(banca, 0, QStringLiteral("la banca non esiste"));
        return EsitoErrore;
    }
    // Checked before drawing so that an unreadable or non-bank file gives a message and exit 2,
    // not an empty test.
    if (const QString motivo = BancaIlleggibile(banca); !motivo.isEmpty()) {
        ErroreFile(banca, 0, motivo);
        return EsitoErrore;
    }
    // The program folder is pointed at --bank-dir before the statistics path is computed below.
    // That way the folder named in --help is also the one whose files are protected.
    if (!o.cartella.isEmpty())
        platform::SetProgramFolder(QFileInfo(o.cartella).absoluteFilePath());
    TestSettings.NomeFileBanca = ModEdizione::NomeFileBancaEdizione();
    const QString statistiche = platform::InUserDataFolder(NomeFileStatistiche());
    // --out may not be the bank, its statistics, or the bank-related files in the user data
    // folder.
    QList<FileDistinti::Protetto> protetti{{banca, QStringLiteral("il file della banca")},
                                           {statistiche, QStringLiteral("il file delle statistiche")}};
    protetti +=
        FileDistinti::FileDellaBanca(platform::UserDataFolder(), ModEdizione::NomeFileBancaEdizione());
    // Checked only when --out is given. Standard output needs no check.
    if (!o.uscita.isEmpty() &&
        !FileDistinti::UscitaAmmessa(kNome, QStringLiteral("--out"), o.uscita, protetti))
        return EsitoErrore;

    QList<QByteArray> righe;
    QString avviso;
    // A cErrore thrown during the draw is turned into a message and exit 2.
    try {
        righe = Estrai(o, avviso);
    } catch (const cErrore& e) {
        // The topic count is read before AzzeraStatoGlobale, which runs here too so the statistics
        // file is closed, as it is in Estrai.
        const int argomenti = Documento ? Documento->Argomenti().Count() : 0;
        AzzeraStatoGlobale();
        // An out-of-range subscript with a topic given is reported as a topic missing from the
        // list. For example, --topic 9 on a bank with 7 topics gives "l'argomento 9 non è
        // nell'elenco della banca (7 argomenti)".
        if (e.Numero() == Err::SubscriptOutOfRange && o.argomento > 0)
            ErroreFile(banca, 0,
                       QStringLiteral("l'argomento %1 non è nell'elenco della banca (%2 argomenti)")
                           .arg(o.argomento)
                           .arg(argomenti));
        else
            ErroreFile(banca, 0, QStringLiteral("estrazione non riuscita: %1").arg(e.Descrizione()));
        return EsitoErrore;
    }
    // Warnings go to stderr and leave the exit code at EsitoOk.
    if (!avviso.isEmpty())
        ErroreComando(kNome,
                      QStringLiteral("avviso: le statistiche di questo test non verranno registrate: ") +
                          avviso);
    // Each warning gathered during the draw is printed with the "avviso: " prefix.
    for (const QString& testo : ModAvvisi::Prendi())
        ErroreComando(kNome, QStringLiteral("avviso: ") + testo);

    if (o.uscita.isEmpty()) {
        if (!ScriviStdout(righe)) {
            ErroreComando(kNome, QStringLiteral("impossibile scrivere sullo standard output"));
            return EsitoErrore;
        }
        return EsitoOk;
    }
    QString motivo;
    // The session writer takes the rows as they are. The usage text states that FILE is replaced
    // only when writing succeeds.
    if (!ModFileSessione::Scrivi(o.uscita, righe, &motivo)) {
        ErroreFile(o.uscita, 0, QStringLiteral("impossibile scrivere il file: %1").arg(motivo));
        return EsitoErrore;
    }
    return EsitoOk;
}

// Registered without a usage text. Esegui prints kUso itself when help is asked for.
const RegistraComando registra{kNome, "estrae un test come Pelmora e lo scrive come file di sessione",
                               Esegui};

} // namespace
