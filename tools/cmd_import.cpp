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

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace {

// Runs the import command, which appends an Aiken, GIFT or CSV file's questions to a bank. An
// input that cannot be read twice is first copied to a temporary file. The existing bank, or a new
// one with the edition's topics and five answers, is described by a cDocumento.
// ModInterscambio::Scorri then walks the input into cImportazione, which streams each accepted
// question into a SafeFile that starts with the old bank's bytes or a fresh header. It also
// collects skipped questions, warnings and images. Reports, image copies and Commit come only
// after every check passes.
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

// formato starts as Aiken, but LeggiOpzioni refuses a missing --format. codifica stays Automatica
// unless --encoding names one.
struct Opzioni {
    QString file;
    QString banca;
    ModInterscambio::Formato formato = ModInterscambio::Formato::Aiken;
    ModInterscambio::Codifica codifica = ModInterscambio::Codifica::Automatica;
    ModInterscambio::Opzioni importazione;
};

// Every refusal prints its reason through errore and returns false at the first problem found.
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
        // Splits at the last "=": "a=b=X" gives category "a=b" and topic "X". An empty topic is
        // refused; an empty category is kept, and it stands for questions whose category the file
        // does not give.
        if (uguale < 0 || v.mid(uguale + 1).trimmed().isEmpty())
            return errore(QStringLiteral("--map-category vuole \"CATEGORIA=ARGOMENTO\", non '%1'").arg(v));
        o.importazione.categorie.append({v.left(uguale).trimmed(), v.mid(uguale + 1).trimmed()});
    }
    if (parser.isSet(codifica) && !ModInterscambio::CodificaDaNome(parser.value(codifica), o.codifica))
        return errore(
            QStringLiteral("codifica '%1' sconosciuta: utf-8 o windows-1252").arg(parser.value(codifica)));
    if (parser.isSet(difficolta)) {
        const QString v = parser.value(difficolta);
        // Only the exact texts 1, 2 and 3 pass, so "02" or " 2" are refused before toInt.
        if (v != QLatin1String("1") && v != QLatin1String("2") && v != QLatin1String("3"))
            return errore(QStringLiteral("--difficulty vuole 1, 2 o 3"));
        o.importazione.difficolta = v.toInt();
    }
    // Required values are checked last, so a malformed option is reported before a missing one.
    if (o.file.isEmpty() || !parser.isSet(formato) || o.banca.isEmpty())
        return errore(QStringLiteral("servono FILE, --format e --bank (vedere --help)"));
    return true;
}

// What is said of the file's questions (those skipped, those added with a warning), said only once
// the whole file is known to be good, in the order of the file. Past a few thousand they wait on
// disk: a file of nothing else would otherwise cost memory as it grows. Where no temporary file
// can be made they stay in memory.
class cReperti {
public:
    // Every report is buffered first. Once kInMemoria are held and no write has failed, the batch
    // is appended to the temporary file and the buffer is cleared; the 4096th report, for example,
    // sends all 4096 to disk. If the file cannot be opened, reports stay in memory and the next
    // call tries again. After a write error they stay in memory, but PerOgnuno then fails with
    // that error.
    void Aggiungi(const ModInterscambio::Reperto& r) {
        ++m_numero;
        m_memoria.append(r);
        if (m_memoria.size() < kInMemoria || !m_errore.isEmpty())
            return;
        if (!m_disco.isOpen() && !m_disco.open())
            return; // no room on disk: memory it is
        QDataStream out(&m_disco);
        for (const ModInterscambio::Reperto& m : std::as_const(m_memoria))
            out << m.riga << m.motivo;
        if (out.status() != QDataStream::Ok)
            m_errore = QStringLiteral("impossibile scrivere il file: %1").arg(m_disco.errorString());
        m_memoria.clear();
    }
    // Called when reading starts over. The temporary file is truncated and rewound rather than
    // closed, so later batches reuse it; a failure there is kept in m_errore.
    void Svuota() {
        m_numero = 0;
        m_memoria.clear();
        if (m_disco.isOpen() && m_errore.isEmpty() && !(m_disco.resize(0) && m_disco.seek(0)))
            m_errore = QStringLiteral("impossibile scrivere il file: %1").arg(m_disco.errorString());
    }
    // Counts every report added since the last Svuota, whether it sits in memory or on disk.
    qint64 Numero() const { return m_numero; }
    bool Vuoto() const { return m_numero == 0; }
    // Each one in order; false, with why, when those on disk could not be written or read back.
    bool PerOgnuno(const std::function<void(const ModInterscambio::Reperto&)>& f, QString& motivo) {
        // Disk batches come first and then the in-memory tail, which keeps the file's order
        // because the disk holds only older reports. flush makes buffered writes readable before
        // rewinding to 0.
        if (m_disco.isOpen() && m_errore.isEmpty()) {
            if (!m_disco.flush() || !m_disco.seek(0))
                m_errore = QStringLiteral("errore di lettura: %1").arg(m_disco.errorString());
            QDataStream in(&m_disco);
            ModInterscambio::Reperto r;
            // The loop stops at the first stream error, so f sees only the reports read back
            // whole.
            while (m_errore.isEmpty() && !in.atEnd()) {
                in >> r.riga >> r.motivo;
                if (in.status() != QDataStream::Ok)
                    m_errore = QStringLiteral("errore di lettura: %1").arg(m_disco.errorString());
                else
                    f(r);
            }
        }
        motivo = m_errore;
        if (!m_errore.isEmpty())
            return false;
        for (const ModInterscambio::Reperto& r : std::as_const(m_memoria))
            f(r);
        return true;
    }
    // Used by Di to name the temporary file when reading back fails.
    QString Percorso() const { return m_disco.fileName(); }

private:
    // The number of reports held in memory before a batch goes to disk.
    static constexpr qsizetype kInMemoria = 4096;
    QList<ModInterscambio::Reperto> m_memoria;
    // Opened only when the first batch spills, and reused through every Svuota.
    QTemporaryFile m_disco;
    QString m_errore;
    qint64 m_numero = 0;
};

// The reading of the file to import: each question prepared as the bank will hold it and written
// at once into the new bank, which takes the old one's place only when the caller commits it.
// What else is kept is what is said once the reading ends: the questions skipped and the warnings
// (both on disk past a few thousand), the images to copy, counts.
class cImportazione : public ModInterscambio::IVisitatore {
public:
    // Writes the lines of the bank that go before the new questions; false, with why, at a failure.
    using Inizio = std::function<bool(platform::SafeFile& uscita, QString& motivo)>;
    // Without inizio nothing is written: the reading only checks the file.
    cImportazione(const cDocumento& banca, const ModInterscambio::Opzioni& opzioni, const QString& percorso,
                  Inizio inizio)
        : m_banca(banca), m_opzioni(opzioni), m_percorso(percorso), m_inizio(std::move(inizio)) {
        // The output is opened and its beginning written before any question arrives, so a failure
        // there already shows in erroreScrittura.
        Ricomincia();
    }

    // Aggiungi decides each question. When it returns false nothing is recorded here. A skipped
    // step goes to saltati. Otherwise the question counts as added, and its images and any warning
    // are kept. Writing stops after the first failure while counting goes on, so the counts still
    // cover the whole file.
    void Quesito(ModInterscambio::QuesitoLetto&& letto) override {
        ModInterscambio::cPreparazione::Passo passo;
        if (!m_preparazione->Aggiungi(letto, passo))
            return;
        if (passo.saltato) {
            saltati.Aggiungi(*passo.saltato);
            return;
        }
        ++aggiunti;
        immagini += passo.immagini;
        if (passo.avviso)
            avvisi.Aggiungi(*passo.avviso);
        if (!m_uscita || !erroreScrittura.isEmpty())
            return;
        // m_righe is cleared and refilled for each question, so only that question's lines are
        // written.
        m_righe.clear();
        ModInterscambio::AccodaQuesito(m_righe, *passo.quesito);
        if (!m_uscita->Write(m_righe))
            erroreScrittura = QStringLiteral("impossibile scrivere il file: %1").arg(m_uscita->ErrorString());
    }
    // Reports that the reader skips on its own go to the same list, so they are printed in file
    // order with the rest.
    void Saltato(const ModInterscambio::Reperto& saltato) override { saltati.Aggiungi(saltato); }
    // Runs when the reader starts the file again. Counts, reports and images from the first pass
    // are dropped, and a fresh output is opened, so only the last pass counts.
    void DaCapo() override {
        saltati.Svuota();
        avvisi.Svuota();
        immagini.clear();
        aggiunti = 0;
        Ricomincia();
    }
    // A topic the bank lacks, or none given.
    const std::optional<ModInterscambio::Reperto>& Errore() const { return m_preparazione->Errore(); }
    // The new bank as written so far.
    platform::SafeFile* Uscita() { return m_uscita.get(); }

    // Public so Esegui can read the results once the walk is over.
    cReperti saltati, avvisi;
    QList<ModInterscambio::ImmagineImportata> immagini;
    qint64 aggiunti = 0;
    QString erroreScrittura; // the first failure to write the new bank (or to read the old one)

private:
    void Ricomincia() {
        // Each pass gets a fresh cPreparazione, so nothing the previous pass accepted carries
        // over.
        m_preparazione = std::make_unique<ModInterscambio::cPreparazione>(m_banca, m_opzioni);
        erroreScrittura.clear();
        // The previous SafeFile is released without Commit before a new one is opened on the same
        // path.
        m_uscita.reset();
        if (!m_inizio)
            return;
        m_uscita = std::make_unique<platform::SafeFile>(m_percorso);
        if (!m_uscita->Open())
            erroreScrittura = QStringLiteral("impossibile scrivere il file: %1").arg(m_uscita->ErrorString());
        else
            m_inizio(*m_uscita, erroreScrittura);
    }

    // Held by reference: the document and the options must outlive this object, and Esegui keeps
    // both alive until it returns.
    const cDocumento& m_banca;
    const ModInterscambio::Opzioni& m_opzioni;
    const QString m_percorso;
    const Inizio m_inizio;
    std::unique_ptr<ModInterscambio::cPreparazione> m_preparazione;
    std::unique_ptr<platform::SafeFile> m_uscita;
    QByteArray m_righe; // the lines of the question written last
};

// A file that proves not to be UTF-8 is read again from its start: what cannot be read again (a
// pipe) is first copied whole into a temporary file, on disk rather than in memory.
bool CopiaSeSequenziale(QFile& f, QTemporaryFile& copia, QFileDevice*& sorgente) {
    // sorgente points at f by default, so a file that can seek is read in place.
    sorgente = &f;
    if (!f.isSequential())
        return true;
    if (!copia.open()) {
        ErroreFile(copia.fileName(), 0,
                   QStringLiteral("impossibile scrivere il file: %1").arg(copia.errorString()));
        return false;
    }
    // Copies in 64 KiB blocks, so memory stays the same whatever the length of the pipe.
    QByteArray blocco(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 letti = f.read(blocco.data(), blocco.size());
        if (letti < 0) {
            ErroreFile(f.fileName(), 0, QStringLiteral("errore di lettura: %1").arg(f.errorString()));
            return false;
        }
        if (letti == 0)
            break;
        if (copia.write(blocco.constData(), letti) != letti) {
            ErroreFile(copia.fileName(), 0,
                       QStringLiteral("impossibile scrivere il file: %1").arg(copia.errorString()));
            return false;
        }
    }
    // sorgente switches to the copy only after the whole stream has been copied, and the copy is
    // rewound for reading.
    sorgente = &copia;
    return copia.seek(0);
}

// The bank's bytes as they are, from its start, then a line end when its last line has none.
bool CopiaBanca(QFile& banca, platform::SafeFile& uscita, QString& motivo) {
    // Seeks to 0 because the same open bank is copied again on every pass that starts over.
    if (!banca.seek(0)) {
        motivo = QStringLiteral("errore di lettura: %1").arg(banca.errorString());
        return false;
    }
    QByteArray blocco(64 * 1024, Qt::Uninitialized);
    // ultimo starts as '\n', so an empty bank gets no extra line end. Otherwise it holds the last
    // byte read: a bank ending in "X" gets "\r\n", so the first new question starts on a line of
    // its own.
    char ultimo = '\n';
    for (;;) {
        const qint64 letti = banca.read(blocco.data(), blocco.size());
        if (letti < 0) {
            motivo = QStringLiteral("errore di lettura: %1").arg(banca.errorString());
            return false;
        }
        if (letti == 0)
            break;
        ultimo = blocco[qsizetype(letti) - 1];
        if (!uscita.Write(QByteArrayView(blocco.constData(), qsizetype(letti)))) {
            motivo = QStringLiteral("impossibile scrivere il file: %1").arg(uscita.ErrorString());
            return false;
        }
    }
    if (ultimo != '\n' && !uscita.Write("\r\n")) {
        motivo = QStringLiteral("impossibile scrivere il file: %1").arg(uscita.ErrorString());
        return false;
    }
    return true;
}

// Says each one, as "<file>:<line>: <what><reason>"; false when they could not be read back.
bool Di(cReperti& reperti, const QString& file, const QString& cosa) {
    // Each report prints against the input file with its line. A failure to read back is reported
    // against the temporary file instead.
    QString motivo;
    if (reperti.PerOgnuno(
            [&](const ModInterscambio::Reperto& r) { ErroreFile(file, r.riga, cosa + r.motivo); }, motivo))
        return true;
    ErroreFile(reperti.Percorso(), 0, motivo);
    return false;
}

int Esegui(const QStringList& args) {
    Opzioni o;
    if (!LeggiOpzioni(args, o))
        return EsitoErrore;
    // Refuses a --bank that names the same file as FILE.
    if (!FileDistinti::UscitaAmmessa(kNome, QStringLiteral("--bank"), o.banca,
                                     {{o.file, QStringLiteral("lo stesso file da importare")}}))
        return EsitoErrore;

    QFile f(o.file);
    if (!f.open(QIODevice::ReadOnly)) {
        ErroreFile(o.file, 0, QStringLiteral("impossibile aprire il file: %1").arg(f.errorString()));
        return EsitoErrore;
    }
    QTemporaryFile copia;
    QFileDevice* sorgente = nullptr;
    if (!CopiaSeSequenziale(f, copia, sorgente))
        return EsitoErrore;

    // The bank as it is (its topics and how many questions it has; the texts are not needed), or a
    // new one with the edition's topics and five answers a question.
    cDocumento documento;
    QFile vecchia(o.banca);
    QString erroreBanca;
    // An existing bank that cannot be opened is not reported yet. erroreBanca waits until the
    // input has been read, so problems in the input come first; with inizio empty, that pass only
    // checks.
    const bool esiste = QFileInfo::exists(o.banca);
    cImportazione::Inizio inizio;
    if (esiste) {
        if (vecchia.open(QIODevice::ReadOnly)) {
            documento.LoadSenzaTesti(o.banca);
            // vecchia is captured by reference and copied into the output again on each pass.
            inizio = [&vecchia](platform::SafeFile& uscita, QString& motivo) {
                return CopiaBanca(vecchia, uscita, motivo);
            };
        } else {
            erroreBanca = QStringLiteral("impossibile aprire il file: %1").arg(vecchia.errorString());
        }
    } else {
        // A new bank gets the edition's topics and five answers a question; its header lines are
        // built from those same values.
        for (const QString& nome : ModEdizione::ArgomentiEdizione())
            documento.Argomenti().Add(nome);
        documento.SetNumRisposte(5);
        inizio = [&documento](platform::SafeFile& uscita, QString& motivo) {
            if (uscita.Write(
                    ModInterscambio::RigheIntestazione(documento.Argomenti(), documento.NumRisposte())))
                return true;
            motivo = QStringLiteral("impossibile scrivere il file: %1").arg(uscita.ErrorString());
            return false;
        };
    }

    // The whole file is read, each question written into the new bank as it comes; an error
    // anywhere leaves everything as it was, the new bank never taking the old one's place.
    cImportazione importazione(documento, o.importazione, o.banca, inizio);
    // Scorri drives importazione through the whole input. A device error found afterwards outranks
    // anything the walk reported.
    const ModInterscambio::Scorsa letta =
        ModInterscambio::Scorri(o.formato, *sorgente, o.codifica, importazione);
    if (sorgente->error() != QFileDevice::NoError) {
        ErroreFile(o.file, 0, QStringLiteral("errore di lettura: %1").arg(sorgente->errorString()));
        return EsitoErrore;
    }
    // The Windows-1252 notice appears only when the encoding was guessed, and it is printed even
    // if the import then fails.
    if (letta.windows1252 && o.codifica == ModInterscambio::Codifica::Automatica)
        ErroreFile(o.file, 0,
                   QStringLiteral("avviso: il file non è UTF-8 valido, letto come Windows-1252 "
                                  "(--encoding per sceglierlo)"));
    // Errors are reported in this order: input reading, the input's content, opening the old bank,
    // then the preparation's topic error.
    if (letta.errore) {
        ErroreFile(o.file, letta.errore->riga, letta.errore->motivo);
        return EsitoErrore;
    }
    if (!erroreBanca.isEmpty()) {
        ErroreFile(o.banca, 0, erroreBanca);
        return EsitoErrore;
    }
    if (const auto& errore = importazione.Errore()) {
        // A positive line points into FILE; otherwise the error is reported without a position, as
        // a command error.
        if (errore->riga > 0)
            ErroreFile(o.file, errore->riga, errore->motivo);
        else
            ErroreComando(kNome, errore->motivo);
        return EsitoErrore;
    }
    // Skipped questions are printed first and then warnings, each in file order; failing to read
    // either list back stops the import.
    if (!Di(importazione.saltati, o.file, QStringLiteral("quesito saltato: ")) ||
        !Di(importazione.avvisi, o.file, QStringLiteral("avviso: ")))
        return EsitoErrore;
    const QString intatta = QStringLiteral("nessun quesito aggiunto: la banca non è stata toccata");
    // With nothing added, nothing is committed. An input with no questions is an error about FILE;
    // one whose every question was skipped is reported as leaving the bank untouched.
    if (importazione.aggiunti == 0) {
        if (importazione.saltati.Vuoto()) {
            ErroreFile(o.file, 0, QStringLiteral("il file non contiene quesiti"));
            return EsitoErrore;
        }
        ErroreFile(o.banca, 0, intatta);
        return EsitoErrore;
    }

    // Every image is checked before any is copied, and copied before the bank names it.
    ImmaginiInterscambio::cPiano immagini;
    QString motivo;
    // Every image is resolved and planned before any is copied. da is the source resolved from
    // FILE; a is the destination in the bank's image folder. An empty a with a resolved da means
    // the name leads outside that folder. The first bad image stops the import with the bank
    // untouched.
    for (const ModInterscambio::ImmagineImportata& i : importazione.immagini) {
        const QString da = ImmaginiInterscambio::Sorgente(o.file, i.percorso, motivo);
        const QString a = ModImmagini::Percorso(o.banca, i.nome);
        if (!da.isEmpty() && a.isEmpty())
            motivo = QStringLiteral("\"%1\" nella cartella \"%2\" porta fuori dalla cartella")
                         .arg(i.nome, ModImmagini::CartellaDi(o.banca));
        if (da.isEmpty() || a.isEmpty() || !immagini.Aggiungi(da, a, motivo)) {
            ErroreFile(o.file, i.riga, motivo);
            ErroreFile(o.banca, 0, intatta);
            return EsitoErrore;
        }
    }
    // Write errors are checked only after every image was planned, so a problem in the input is
    // reported before a problem writing the bank.
    if (!importazione.erroreScrittura.isEmpty()) {
        ErroreFile(o.banca, 0, importazione.erroreScrittura);
        return EsitoErrore;
    }
    // Images are copied before the commit, so the committed bank never names an image that is
    // absent; a failed commit undoes the copies with Annulla.
    if (!immagini.Esegui(motivo)) {
        ErroreFile(o.banca, 0, motivo);
        return EsitoErrore;
    }
    if (!importazione.Uscita()->Commit()) {
        immagini.Annulla();
        ErroreFile(
            o.banca, 0,
            QStringLiteral("impossibile scrivere il file: %1").arg(importazione.Uscita()->ErrorString()));
        return EsitoErrore;
    }

    // Records past the old questions belong to nobody yet, and the new questions would show them.
    const QString statistiche = o.banca + QStringLiteral(".rec");
    // The size is divided by 20, so a 2000-byte file gives 100 records. A missing file has size 0
    // and gives no warning, and only an existing bank is checked.
    const qint64 record = QFileInfo(statistiche).size() / 20;
    if (esiste && record > documento.Quesiti().Count())
        ErroreFile(statistiche, 0,
                   QStringLiteral("avviso: il file ha %1 record per %2 quesiti; i quesiti aggiunti "
                                  "prendono le statistiche dei record in più")
                       .arg(record)
                       .arg(documento.Quesiti().Count()));

    // documento still holds the old question count, 0 for a new bank, so new codes start just
    // after it: 50 old questions and 10 added give codes 51-60.
    const qint64 primo = documento.Quesiti().Count() + 1;
    Stampa(QStringLiteral("%1: %2 quesiti aggiunti (codici %3-%4), %5 saltati\n")
               .arg(o.banca)
               .arg(importazione.aggiunti)
               .arg(primo)
               .arg(primo + importazione.aggiunti - 1)
               .arg(importazione.saltati.Numero()));
    // EsitoTrovato marks an import that committed but skipped some questions.
    return importazione.saltati.Vuoto() ? EsitoOk : EsitoTrovato;
}

// Registers the command together with its usage text.
const RegistraComando registra{kNome, "aggiunge a una banca i quesiti di un file Aiken, GIFT o CSV", kUso,
                               Esegui};

} // namespace
