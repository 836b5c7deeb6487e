// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/cStorico.h"

#include "platform/core/FileUtente.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <optional>
#include <span>

namespace {

int& attesaBlocco() {
    static int ms = 250;
    return ms;
}

std::function<void()>& dopoLetturaVersione() {
    static std::function<void()> f;
    return f;
}

bool& sincronia() {
    static bool si = true;
    return si;
}

QByteArray& modelloNuovoFile() {
    static QByteArray contenuto;
    return contenuto;
}

// SQLite's primary result codes: a statement that does not fit the tables; a file that is not a
// sound database.
constexpr int kSqliteError = 1;
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteNotADb = 26;

// How long the first writer waits for another program that is making the same new file.
constexpr int kAttesaCreazione = 10000;

// The check of a file before it is written into, or before its totals are given as whole. Not
// quick_check: that one leaves out whether each index holds what its table does, and a damaged
// index of the answers gives one test the answers of another (a review, a total, an answer read
// back just after it was written). The whole check costs about twice as much (80 ms against 45 ms
// for 200,000 answers) and a damaged index, like a damaged page, sets the file aside to be copied
// row by row from its tables.
const char kControllo[] = "PRAGMA integrity_check(1)";

// Rowids tried one by one past an unreadable stretch before the rest of the table is given up: a
// damaged page holds a few hundred rows at most, and each try costs a statement.
constexpr qint64 kTentativiRecupero = 1000;

// Columns of the test table kept by the answers' trigger: a copied test gets them from its
// copied answers.
const char* const kColonneDerivate[] = {"answers", "rights", "last_answer_at"};

int codiceSqlite(const QSqlError& e) {
    bool ok = false;
    const int c = e.nativeErrorCode().toInt(&ok);
    return ok ? (c & 0xff) : -1;
}

// Text for a NOT NULL column: an empty string, never NULL.
QString testo(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

bool danneggiato(const QSqlError& e) {
    const int c = codiceSqlite(e);
    return c == kSqliteCorrupt || c == kSqliteNotADb;
}

// The schema, one step per version, each a list of whole statements (a trigger's body holds
// semicolons of its own); opening a file of version n runs the steps after n in one transaction.
const char* const kVersione1[] = {
    "CREATE TABLE test ("
    " id INTEGER PRIMARY KEY,"
    " started_at TEXT NOT NULL,"
    " finished_at TEXT,"
    " bank TEXT NOT NULL,"
    " topic_id INTEGER NOT NULL,"
    " topic TEXT NOT NULL,"
    " ordine INTEGER NOT NULL,"
    " asked INTEGER NOT NULL,"
    " time_limit_minutes INTEGER NOT NULL,"
    " resumed INTEGER NOT NULL)",
    "CREATE TABLE answer ("
    " id INTEGER PRIMARY KEY,"
    " test_id INTEGER NOT NULL REFERENCES test(id),"
    " position INTEGER NOT NULL,"
    " codice INTEGER NOT NULL,"
    " topic TEXT NOT NULL,"
    " gazzetta INTEGER NOT NULL,"
    " given INTEGER NOT NULL,"
    " correct INTEGER NOT NULL,"
    " is_right INTEGER NOT NULL,"
    " answered_at TEXT NOT NULL,"
    " seconds REAL NOT NULL,"
    " shown TEXT NOT NULL)",
    "CREATE INDEX answer_test ON answer(test_id, position)",
};

// Totals kept beside the answers, so that the progress view reads a few thousand rows instead of
// every answer: per test (answers, right ones, the last answer's time), per topic and day, per
// topic and test. A trigger keeps them in the statement that inserts the answer, so they can never
// disagree with it; an older file gets them computed from its answers.
const char* const kVersione2[] = {
    "ALTER TABLE test ADD COLUMN answers INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE test ADD COLUMN rights INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE test ADD COLUMN last_answer_at TEXT",
    "CREATE TABLE topic_day ("
    " topic TEXT NOT NULL,"
    " day TEXT NOT NULL,"
    " answers INTEGER NOT NULL,"
    " rights INTEGER NOT NULL,"
    " PRIMARY KEY (topic, day)) WITHOUT ROWID",
    "CREATE TABLE topic_test ("
    " topic TEXT NOT NULL,"
    " test_id INTEGER NOT NULL REFERENCES test(id),"
    " answers INTEGER NOT NULL,"
    " rights INTEGER NOT NULL,"
    " PRIMARY KEY (topic, test_id)) WITHOUT ROWID",
    "UPDATE test SET answers = t.n, rights = t.r, last_answer_at = t.ultima"
    " FROM (SELECT test_id, COUNT(*) AS n, SUM(is_right) AS r, MAX(answered_at) AS ultima"
    " FROM answer GROUP BY test_id) AS t WHERE t.test_id = test.id",
    "INSERT INTO topic_day (topic, day, answers, rights)"
    " SELECT topic, substr(answered_at, 1, 10), COUNT(*), SUM(is_right) FROM answer GROUP BY 1, 2",
    "INSERT INTO topic_test (topic, test_id, answers, rights)"
    " SELECT topic, test_id, COUNT(*), SUM(is_right) FROM answer GROUP BY 1, 2",
    "CREATE TRIGGER answer_totals AFTER INSERT ON answer BEGIN"
    " UPDATE test SET answers = answers + 1, rights = rights + NEW.is_right,"
    "  last_answer_at = max(coalesce(last_answer_at, ''), NEW.answered_at) WHERE id = NEW.test_id;"
    " INSERT INTO topic_day (topic, day, answers, rights)"
    "  VALUES (NEW.topic, substr(NEW.answered_at, 1, 10), 1, NEW.is_right)"
    "  ON CONFLICT (topic, day) DO UPDATE SET answers = answers + 1, rights = rights + excluded.rights;"
    " INSERT INTO topic_test (topic, test_id, answers, rights) VALUES (NEW.topic, NEW.test_id, 1, "
    "NEW.is_right)"
    "  ON CONFLICT (topic, test_id) DO UPDATE SET answers = answers + 1, rights = rights + excluded.rights;"
    " END",
};

// The score of each handed-in official simulation and the points it was scored with.
const char* const kVersione3[] = {
    "CREATE TABLE simulation ("
    " test_id INTEGER PRIMARY KEY REFERENCES test(id),"
    " score REAL NOT NULL,"
    " max_score REAL NOT NULL,"
    " points_right REAL NOT NULL,"
    " points_wrong REAL NOT NULL,"
    " points_blank REAL NOT NULL,"
    " rights INTEGER NOT NULL,"
    " wrongs INTEGER NOT NULL,"
    " blanks INTEGER NOT NULL)",
};

// The user's notes on questions, one per question, found again by the question's own text so that
// a new edition of the bank (codes renumbered, questions added) keeps them.
const char* const kVersioneNote[] = {
    "CREATE TABLE note ("
    " question_key TEXT PRIMARY KEY,"
    " bank TEXT NOT NULL,"
    " codice INTEGER NOT NULL,"
    " gazzetta INTEGER NOT NULL,"
    " question TEXT NOT NULL,"
    " note TEXT NOT NULL,"
    " updated_at TEXT NOT NULL) WITHOUT ROWID",
};

// The memory state of each question answered, kept beside the answers so that a start does not
// go through every answer again; memory_meta says which answers (how many, up to which row) and
// which parameters the states stand for, and a reader that finds it behind computes them afresh.
// A file with no answers yet starts covered. fsrs_fit keeps the parameters fitted to this user.
const char* const kVersioneMemoria[] = {
    "CREATE TABLE memory ("
    " codice INTEGER PRIMARY KEY,"
    " topic TEXT NOT NULL,"
    " stability REAL NOT NULL,"
    " difficulty REAL NOT NULL,"
    " last_day INTEGER NOT NULL,"
    " reviews INTEGER NOT NULL,"
    " lapses INTEGER NOT NULL)",
    "CREATE TABLE memory_meta ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " answers INTEGER NOT NULL,"
    " last_answer_id INTEGER NOT NULL,"
    " parameters TEXT NOT NULL)",
    "INSERT INTO memory_meta (id, answers, last_answer_id, parameters)"
    " SELECT 1, 0, 0, '' WHERE NOT EXISTS (SELECT 1 FROM answer)",
    "CREATE TABLE fsrs_fit ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " parameters TEXT NOT NULL,"
    " answers INTEGER NOT NULL,"
    " fitted_at TEXT NOT NULL)",
};

// The test a resumed one takes up: a saved session names the test it was saved from, so that the
// sittings of one test read as one. A table of its own (rather than a column of the tests) leaves
// every older file as it was and can be made again without harm.
const char* const kVersioneRipresa[] = {
    "CREATE TABLE IF NOT EXISTS test_link ("
    " test_id INTEGER PRIMARY KEY REFERENCES test(id),"
    " continues INTEGER NOT NULL)",
};

const std::span<const char* const> kPassi[] = {kVersione1,       kVersione2,    kVersione3,
                                               kVersioneMemoria, kVersioneNote, kVersioneRipresa};
static_assert(std::size(kPassi) == cStorico::VersioneSchema);

// What the program sends; a file opened for writing must take all of it.
const char kNuovaProva[] = "INSERT INTO test (started_at, finished_at, bank, topic_id, topic, ordine, asked,"
                           " time_limit_minutes, resumed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kNuovoLegame[] = "INSERT INTO test_link (test_id, continues) VALUES (?, ?)";
const char kConcludiProva[] = "UPDATE test SET finished_at = ? WHERE id = ?";
const char kNuovaRisposta[] =
    "INSERT INTO answer (test_id, position, codice, topic, gazzetta, given, correct,"
    " is_right, answered_at, seconds, shown) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kNuovoPunteggio[] =
    "INSERT INTO simulation (test_id, score, max_score, points_right, points_wrong, points_blank, rights,"
    " wrongs, blanks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kLeggiPunteggi[] =
    "SELECT simulation.test_id, test.started_at, test.finished_at, score, max_score, points_right,"
    " points_wrong, points_blank, simulation.rights, wrongs, blanks FROM simulation JOIN test"
    " ON test.id = simulation.test_id ORDER BY test.started_at, test.id";
#define COLONNE_PROVA                                                                                        \
    "test.id, test.started_at, test.finished_at, test.bank, test.topic_id, test.topic, test.ordine,"         \
    " test.asked, test.time_limit_minutes, test.resumed, coalesce(test_link.continues, 0)"
#define COLONNE_RISPOSTA                                                                                     \
    "answer.test_id, answer.position, answer.codice, answer.topic, answer.gazzetta, answer.given,"           \
    " answer.correct, answer.answered_at, answer.seconds, answer.shown"
#define LEGAMI " LEFT JOIN test_link ON test_link.test_id = test.id"
const char kLeggiProve[] = "SELECT " COLONNE_PROVA " FROM test" LEGAMI " ORDER BY id";
const char kLeggiRisposteProva[] =
    "SELECT " COLONNE_RISPOSTA " FROM answer WHERE test_id = ? ORDER BY position, id";
const char kLeggiRisposte[] = "SELECT " COLONNE_RISPOSTA " FROM answer ORDER BY test_id, position, id";
const char kLeggiTutto[] =
    "SELECT " COLONNE_PROVA ", " COLONNE_RISPOSTA " FROM answer JOIN test"
    " ON test.id = answer.test_id" LEGAMI " ORDER BY test.id, answer.position, answer.id";
#undef LEGAMI
#undef COLONNE_PROVA
#undef COLONNE_RISPOSTA

cProvaStorico leggiProva(const QSqlQuery& q, int da) {
    cProvaStorico p;
    p.Id = q.value(da).toLongLong();
    p.Inizio = LeggiIstante(q.value(da + 1).toString());
    p.Fine = LeggiIstante(q.value(da + 2).toString());
    p.Banca = q.value(da + 3).toString();
    p.IdArgomento = q.value(da + 4).toInt();
    p.Argomento = q.value(da + 5).toString();
    p.Ordine = q.value(da + 6).toInt();
    p.Numero = q.value(da + 7).toInt();
    p.MinutiLimite = q.value(da + 8).toInt();
    p.Ripresa = q.value(da + 9).toInt() != 0;
    p.Continua = q.value(da + 10).toLongLong();
    return p;
}

cRispostaStorico leggiRisposta(const QSqlQuery& q, int da) {
    cRispostaStorico r;
    r.IdProva = q.value(da).toLongLong();
    r.Posizione = q.value(da + 1).toInt();
    r.Codice = q.value(da + 2).toInt();
    r.Argomento = q.value(da + 3).toString();
    r.IDGazzetta = q.value(da + 4).toInt();
    r.Data = q.value(da + 5).toInt();
    r.Corretta = q.value(da + 6).toInt();
    r.Quando = LeggiIstante(q.value(da + 7).toString());
    r.Secondi = q.value(da + 8).toDouble();
    r.Impronte = q.value(da + 9).toString();
    return r;
}

} // namespace

QString MotivoSqlite(const QSqlError& e) {
    switch (codiceSqlite(e)) {
    case kSqlitePerm:
        return QStringLiteral("permesso negato");
    case kSqliteBusy:
    case kSqliteLocked:
        return QStringLiteral("il file è bloccato da un altro programma");
    case kSqliteReadOnly:
        return QStringLiteral("il file può essere solo letto");
    case kSqliteIoErr:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return QStringLiteral("il file è danneggiato");
    case kSqliteFull:
        return QStringLiteral("spazio esaurito");
    case kSqliteCantOpen:
        return QStringLiteral("impossibile aprire il file");
    case -1:
        return QStringLiteral("errore del database");
    default:
        return QStringLiteral("errore del database (codice %1)").arg(codiceSqlite(e));
    }
}

QString TestoIstante(const QDateTime& istante) {
    if (!istante.isValid())
        return {};
    // The offset is written out, so the text says the local time and the moment.
    return istante.toOffsetFromUtc(istante.offsetFromUtc()).toString(Qt::ISODate);
}

namespace {

// The digits of testo[da, da + n), or -1.
int cifre(QStringView testo, int da, int n) {
    int v = 0;
    for (int i = da; i < da + n; ++i) {
        const char16_t c = testo[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The form TestoIstante writes ("2026-03-01T09:15:02+01:00" or "...Z"), read straight: the general
// parser costs more than the rest of reading a test's row. Anything else is left to it.
std::optional<QDateTime> istanteScritto(QStringView t) {
    const bool utc = t.size() == 20 && t[19] == u'Z';
    if (!utc && t.size() != 25)
        return std::nullopt;
    if (t[4] != u'-' || t[7] != u'-' || t[10] != u'T' || t[13] != u':' || t[16] != u':')
        return std::nullopt;
    const int anno = cifre(t, 0, 4), mese = cifre(t, 5, 2), giorno = cifre(t, 8, 2);
    const int ore = cifre(t, 11, 2), minuti = cifre(t, 14, 2), secondi = cifre(t, 17, 2);
    if (anno < 0 || mese < 0 || giorno < 0 || ore < 0 || ore > 23 || minuti < 0 || minuti > 59 ||
        secondi < 0 || secondi > 59)
        return std::nullopt;
    const QDate data(anno, mese, giorno);
    if (!data.isValid())
        return std::nullopt;
    const QTime ora(ore, minuti, secondi);
    if (utc)
        return QDateTime(data, ora, Qt::UTC);
    const int oreScarto = cifre(t, 20, 2), minutiScarto = cifre(t, 23, 2);
    if ((t[19] != u'+' && t[19] != u'-') || t[22] != u':' || oreScarto < 0 || oreScarto > 23 ||
        minutiScarto < 0 || minutiScarto > 59)
        return std::nullopt;
    const int scarto = (oreScarto * 3600 + minutiScarto * 60) * (t[19] == u'-' ? -1 : 1);
    return QDateTime(data, ora, Qt::OffsetFromUTC, scarto);
}

} // namespace

QDateTime LeggiIstante(const QString& testo) {
    if (testo.isEmpty())
        return {};
    if (const std::optional<QDateTime> letto = istanteScritto(testo))
        return *letto;
    return QDateTime::fromString(testo, Qt::ISODate);
}

quint16 ImprontaTesto(const QByteArray& testoCodificato) {
    return qChecksum(QByteArrayView(testoCodificato));
}

QString ImpronteRisposte(const QList<QByteArray>& testiMostrati) {
    QStringList parti;
    for (const QByteArray& t : testiMostrati)
        parti << QString::number(ImprontaTesto(t), 16);
    return parti.join(QLatin1Char(','));
}

QList<quint16> LeggiImpronte(const QString& impronte) {
    QList<quint16> out;
    if (impronte.isEmpty())
        return out;
    for (const QString& p : impronte.split(QLatin1Char(','))) {
        bool ok = false;
        const uint v = p.toUInt(&ok, 16);
        if (!ok || v > 0xffff)
            return {};
        out << quint16(v);
    }
    return out;
}

void cStorico::test::SetAttesaBlocco(int ms) {
    attesaBlocco() = ms;
}

void cStorico::test::SetDopoLetturaVersione(std::function<void()> f) {
    dopoLetturaVersione() = std::move(f);
}

void cStorico::test::SetSincronia(bool attesa) {
    sincronia() = attesa;
}

void cStorico::test::SetModelloNuovoFile(const QByteArray& contenuto) {
    modelloNuovoFile() = contenuto;
}

cStorico::cStorico() {
    static QAtomicInteger<int> contatore;
    m_nome = QStringLiteral("storico-%1").arg(contatore.fetchAndAddRelaxed(1));
}

cStorico::~cStorico() {
    Chiudi();
}

QSqlDatabase cStorico::Database() const {
    return QSqlDatabase::database(m_nome, false);
}

void cStorico::Chiudi() {
    m_aperto = false;
    if (!QSqlDatabase::contains(m_nome))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

bool cStorico::fallisci(const QString& cosa, const QSqlError& e) {
    m_errore = cosa + QStringLiteral(": ") + e.text();
    m_motivo = MotivoSqlite(e);
    return false;
}

cStorico::Esito cStorico::rifiuta(const QString& errore, const QString& motivo) {
    m_errore = errore;
    m_motivo = motivo;
    Chiudi();
    return Esito::Fallito;
}

int cStorico::leggiVersione() {
    QSqlQuery q(Database());
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        fallisci(QStringLiteral("versione"), q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

bool cStorico::vuoto() {
    QSqlQuery q(Database());
    return q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next() &&
           q.value(0).toInt() == 0;
}

bool cStorico::esegui(const QString& sql) {
    QSqlQuery q(Database());
    if (!q.exec(sql))
        return fallisci(sql.section(QLatin1Char(' '), 0, 2), q.lastError());
    return true;
}

namespace {
// Where the history goes when another program's database holds its name: "x.history-2.sqlite", ...
QString altroNome(const QString& percorso, int n) {
    const QFileInfo info(percorso);
    const QString estensione = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') +
           QString::number(n) + estensione;
}
constexpr int kAltriNomi = 9;
} // namespace

bool cStorico::Apri(const QString& percorso, Modo modo) {
    m_estraneo.clear();
    m_danneggiato = false;
    m_proveRecuperate = m_risposteRecuperate = 0;
    QString estraneo;
    QString candidato = percorso;
    Esito esito = Esito::Fallito;
    for (int n = 2;; ++n) {
        // Asked only of a name beside another program's file: whether this call made the history.
        const bool esisteva = !estraneo.isEmpty() && QFileInfo::exists(candidato);
        esito = apriAdatto(candidato, modo);
        if (esito != Esito::Estraneo) {
            if (esito == Esito::Aperto && !estraneo.isEmpty() && !esisteva)
                m_estraneo = estraneo; // made now: said once
            break;
        }
        // Another program's file: left exactly as it is, the history is kept beside it.
        if (estraneo.isEmpty())
            estraneo = candidato;
        const QString nome = QDir::toNativeSeparators(estraneo);
        if (n > kAltriNomi) {
            rifiuta(QStringLiteral("%1 e i nomi accanto sono di altri programmi").arg(nome),
                    QStringLiteral("il file \"%1\" e quelli accanto non sono storici di Pelmora").arg(nome));
            break;
        }
        candidato = altroNome(percorso, n);
        if (modo == Modo::Lettura && !QFileInfo::exists(candidato)) {
            rifiuta(QStringLiteral("%1 non è uno storico di Pelmora").arg(nome),
                    QStringLiteral("il file \"%1\" non è uno storico di Pelmora").arg(nome));
            break;
        }
    }
    if (esito == Esito::Aperto && m_danneggiato && !m_spostatoIn.isEmpty())
        recupera(m_spostatoIn);
    return esito == Esito::Aperto;
}

cStorico::Esito cStorico::apriAdatto(const QString& percorso, Modo modo) {
    Esito esito = apri(percorso, modo);
    if (esito == Esito::NonAdatto && modo == Modo::Scrittura) {
        // Tables that do not take what this program writes and reads (a damaged schema) would lose
        // every answer from now on: such a file is set aside, unchanged, like a damaged one, and a
        // new history started.
        const QString errore = m_errore;
        Chiudi();
        if (!spostaDanneggiato()) {
            m_errore = errore + QStringLiteral("; ") + m_errore;
            return Esito::Fallito;
        }
        const QString spostato = m_spostatoIn;
        esito = apri(percorso, modo);
        m_spostatoIn = spostato;
    }
    if (esito != Esito::Aperto)
        Chiudi();
    return esito;
}

QString cStorico::Verifica() {
    if (!m_aperto)
        return Motivo();
    QSqlQuery q(Database());
    if (!q.exec(QLatin1String(kControllo)) || !q.next())
        return MotivoSqlite(q.lastError());
    if (q.value(0).toString() != QLatin1String("ok"))
        return QStringLiteral("il file è danneggiato");
    return QString();
}

namespace {
// The schemas whose tables took every statement of this class, as the text SQLite keeps of them:
// the same text compiles the same way, so a history opened again (the setup window, the
// recorder, the review and the tool each open it) is not checked again. The programs open one or
// two histories, so this holds one or two entries.
QMutex& mutexSchemiAdatti() {
    static QMutex m;
    return m;
}
QSet<QString>& schemiAdatti() {
    static QSet<QString> s;
    return s;
}
constexpr qsizetype kSchemiAdattiMassimi = 16;
} // namespace

cStorico::Esito cStorico::tabelle() {
    // The whole schema as one text, read in one row: a value per row and column cost more than the
    // check it spares.
    QString schema;
    {
        QSqlQuery q(Database());
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT group_concat(type || char(0) || name || char(0) || tbl_name ||"
                                  " char(0) || coalesce(sql, '') || char(0), '')"
                                  " FROM (SELECT * FROM sqlite_master ORDER BY rowid)")) &&
            q.next())
            schema = q.value(0).toString();
    }
    if (!schema.isEmpty()) {
        const QMutexLocker blocco(&mutexSchemiAdatti());
        if (schemiAdatti().contains(schema))
            return Esito::Aperto;
    }
    for (const char* sql :
         {kNuovaProva, kNuovoLegame, kConcludiProva, kNuovaRisposta, kLeggiProve, kLeggiRisposteProva,
          kLeggiRisposte, kLeggiTutto, kNuovoPunteggio, kLeggiPunteggi}) {
        QSqlQuery q(Database());
        // Preparing an insert also compiles the triggers it sets off.
        if (!q.prepare(QLatin1String(sql))) {
            fallisci(QStringLiteral("tabelle"), q.lastError());
            return codiceSqlite(q.lastError()) == kSqliteError ? Esito::NonAdatto : Esito::Fallito;
        }
    }
    if (!schema.isEmpty()) {
        const QMutexLocker blocco(&mutexSchemiAdatti());
        if (schemiAdatti().size() >= kSchemiAdattiMassimi)
            schemiAdatti().clear();
        schemiAdatti().insert(schema);
    }
    return Esito::Aperto;
}

cStorico::Esito cStorico::apri(const QString& percorso, Modo modo) {
    Chiudi();
    m_percorso = percorso;
    m_errore.clear();
    m_motivo.clear();
    m_spostatoIn.clear();
    // The file and its journals are never reached through a link: it could lead to another file
    // of the user, which would get our tables and answers. The file's own look (a link, a folder,
    // there or not) is taken once.
    const QFileInfo file(percorso);
    for (const char* coda : {"", "-wal", "-shm", "-journal"}) {
        if (*coda ? platform::ECollegamento(percorso + QLatin1String(coda)) : file.isSymLink())
            return rifiuta(
                QStringLiteral("%1%2 è un collegamento simbolico").arg(percorso, QLatin1String(coda)),
                platform::MotivoCollegamento());
    }
    if (file.isDir())
        return rifiuta(QStringLiteral("%1 è una cartella").arg(percorso),
                       QStringLiteral("al posto del file c'è una cartella"));
    if (modo == Modo::Lettura && !file.exists()) {
        m_errore = QStringLiteral("nessuno storico in %1").arg(percorso);
        m_motivo = QStringLiteral("lo storico non esiste");
        return Esito::Fallito;
    }

    int versione = -1;      // as the check read it, -1 when it did not
    bool daModello = false; // made by this call from the model of a test, whose tables are fit
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        bool fatto = false; // made by this call
        daModello = false;
        // Made by us, without following a link and for its owner only in an installed copy, before
        // the database opens it (its journals then take the same rights).
        if (modo == Modo::Scrittura && !(tentativo == 0 ? file.exists() : QFileInfo::exists(percorso))) {
            QFile nuovo;
            QString motivo;
            if (!platform::ApriFileUtente(nuovo, percorso, QIODevice::ReadWrite,
                                          platform::Creazione::Esclusiva, &motivo) &&
                !QFileInfo::exists(percorso))
                return rifiuta(QStringLiteral("creazione di %1: %2").arg(percorso, motivo),
                               QStringLiteral("impossibile creare il file: %1").arg(motivo));
            fatto = nuovo.isOpen();
            daModello = fatto && !modelloNuovoFile().isEmpty() &&
                        nuovo.write(modelloNuovoFile()) == modelloNuovoFile().size();
        }
        bool connesso = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
            if (!db.isValid()) {
                m_errore = QStringLiteral("driver SQLite non disponibile");
            } else {
                db.setDatabaseName(percorso);
                db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attesaBlocco()));
                connesso = db.open() || fallisci(QStringLiteral("apertura"), db.lastError());
            }
        }
        if (!connesso) {
            Chiudi();
            return Esito::Fallito;
        }
        // A file that is not a sound database is found here, before anything is written to it. A
        // reader only reads the schema here, as the check goes through the whole file: damage in
        // the pages a query reaches makes that query fail. A file this call has just made has
        // nothing to go through either.
        QSqlQuery verifica(Database());
        bool sano = true;
        const bool controlla = modo == Modo::Scrittura && !fatto;
        // Reading the schema, the same statement reads the version too.
        const QString sqlVerifica =
            controlla ? QString::fromLatin1(kControllo)
                      : QStringLiteral("SELECT count(*), (SELECT user_version FROM pragma_user_version)"
                                       " FROM sqlite_master");
        if (!verifica.exec(sqlVerifica)) {
            if (!danneggiato(verifica.lastError())) {
                fallisci(QStringLiteral("verifica"), verifica.lastError()); // locked, unreadable
                verifica = QSqlQuery();
                Chiudi();
                return Esito::Fallito;
            }
            sano = false;
        } else if (controlla && (!verifica.next() || verifica.value(0).toString() != QLatin1String("ok"))) {
            sano = false;
        } else if (!controlla && verifica.next()) {
            versione = verifica.value(1).toInt();
        }
        verifica = QSqlQuery();
        if (!sano) {
            m_errore = QStringLiteral("file danneggiato");
            m_motivo = QStringLiteral("il file è danneggiato");
            Chiudi();
            if (modo == Modo::Lettura || tentativo > 0 || !spostaDanneggiato())
                return Esito::Fallito;
            m_danneggiato = true;
            continue; // a new file in its place
        }
        break;
    }

    // A file of a newer program is left exactly as it is, journal mode included.
    if (versione < 0)
        versione = leggiVersione();
    if (dopoLetturaVersione())
        dopoLetturaVersione()();
    // No version of ours yet tables in it: another program's database, never written into. The
    // version is read again after the tables, as another Pelmora may have just made both.
    if (versione == 0 && !vuoto()) {
        versione = leggiVersione();
        if (versione == 0) {
            Chiudi();
            return Esito::Estraneo;
        }
    }
    if (versione < 0) {
        Chiudi();
        return Esito::Fallito;
    }
    if (versione > VersioneSchema)
        return rifiuta(QStringLiteral("storico di una versione più recente (%1)").arg(versione),
                       QStringLiteral("lo storico è di una versione più recente di Pelmora"));
    // A reader changes the file only to bring an older one up to date, and only a sound one: a
    // damaged file must reach the next writer as it is, to be set aside byte for byte.
    if (modo == Modo::Lettura && versione < VersioneSchema) {
        QSqlQuery q(Database());
        if (!q.exec(QLatin1String(kControllo)) || !q.next() || q.value(0).toString() != QLatin1String("ok")) {
            m_errore = QStringLiteral("file danneggiato");
            q = QSqlQuery();
            Chiudi();
            return Esito::Fallito;
        }
    }

    // Every answer reaches the disk before the program goes on.
    if (!esegui(sincronia() ? QStringLiteral("PRAGMA synchronous=FULL")
                            : QStringLiteral("PRAGMA synchronous=OFF")) ||
        !esegui(QStringLiteral("PRAGMA foreign_keys=ON"))) {
        Chiudi();
        return Esito::Fallito;
    }
    // Up to date, and for writing able to take the writes, before the journal mode is touched: a
    // file set aside for its tables is set aside as it was.
    const Esito esito = migra(versione, modo == Modo::Scrittura && !daModello);
    if (esito != Esito::Aperto) {
        if (esito != Esito::NonAdatto)
            Chiudi();
        return esito;
    }
    if (modo == Modo::Scrittura) {
        QSqlQuery q(Database());
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
            q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            fallisci(QStringLiteral("journal"), q.lastError());
            q = QSqlQuery();
            Chiudi();
            return Esito::Fallito;
        }
    }
    m_aperto = true;
    return Esito::Aperto;
}

cStorico::Esito cStorico::migra(int versione, bool perScrivere) {
    if (versione == VersioneSchema)
        return perScrivere ? tabelle() : Esito::Aperto;
    // All the steps or none: a failure leaves the file at its old version. Another program may be
    // making the same new file at this moment: the lock is waited for longer than a write's, and
    // the version read again once it is held, since that program may have brought it up to date.
    esegui(QStringLiteral("PRAGMA busy_timeout=%1").arg(qMax(attesaBlocco(), kAttesaCreazione)));
    const bool bloccato = esegui(QStringLiteral("BEGIN IMMEDIATE"));
    {
        const QString errore = m_errore, motivo = m_motivo;
        esegui(QStringLiteral("PRAGMA busy_timeout=%1").arg(attesaBlocco()));
        m_errore = errore;
        m_motivo = motivo;
    }
    if (!bloccato)
        return Esito::Fallito;
    const int ora = leggiVersione();
    const auto annulla = [this](Esito esito) {
        const QString errore = m_errore, motivo = m_motivo;
        esegui(QStringLiteral("ROLLBACK"));
        m_errore = errore;
        m_motivo = motivo;
        return esito;
    };
    if (ora < 0)
        return annulla(Esito::Fallito);
    if (ora > VersioneSchema) {
        m_errore = QStringLiteral("storico di una versione più recente (%1)").arg(ora);
        m_motivo = QStringLiteral("lo storico è di una versione più recente di Pelmora");
        return annulla(Esito::Fallito);
    }
    if (ora == VersioneSchema) {
        if (!esegui(QStringLiteral("COMMIT")))
            return annulla(Esito::Fallito);
        return perScrivere ? tabelle() : Esito::Aperto;
    }
    if (ora == 0 && !vuoto())
        return annulla(Esito::Estraneo);
    versione = ora;
    Esito esito = Esito::Aperto;
    for (int v = versione; v < VersioneSchema && esito == Esito::Aperto; ++v) {
        for (const char* istruzione : kPassi[v]) {
            if (!esegui(QString::fromLatin1(istruzione))) {
                esito = Esito::Fallito;
                break;
            }
        }
    }
    if (esito == Esito::Aperto && !esegui(QStringLiteral("PRAGMA user_version=%1").arg(VersioneSchema)))
        esito = Esito::Fallito;
    // A reader brings the file up to date too, so the check is made for either: an older file whose
    // tables would not take the writes stays as it is, to be set aside by the next writer.
    if (esito == Esito::Aperto)
        esito = tabelle();
    if (esito == Esito::Aperto && !esegui(QStringLiteral("COMMIT")))
        esito = Esito::Fallito;
    if (esito != Esito::Aperto)
        annulla(esito);
    return esito;
}

bool cStorico::spostaDanneggiato() {
    // Never deleted: the damaged file and its journal go aside under a name with the date and time.
    const QFileInfo info(m_percorso);
    const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral(".danneggiato-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString estensione = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString destinazione = base + estensione;
    for (int n = 2; QFileInfo::exists(destinazione); ++n)
        destinazione = base + QLatin1Char('-') + QString::number(n) + estensione;
    if (!QFile::rename(m_percorso, destinazione)) {
        m_errore = QStringLiteral("file danneggiato, impossibile spostarlo in %1").arg(destinazione);
        return false;
    }
    for (const char* coda : {"-wal", "-shm"}) {
        const QString da = m_percorso + QLatin1String(coda);
        if (QFileInfo::exists(da))
            QFile::rename(da, destinazione + QLatin1String(coda));
    }
    m_spostatoIn = destinazione;
    return true;
}

void cStorico::recupera(const QString& danneggiato) {
    // Row by row, by rowid: a damaged page loses the rows it holds, not the rows after it. The
    // answers' trigger rebuilds every total of the new file from the answers copied.
    const QString nome = m_nome + QStringLiteral("-recupero");
    {
        QSqlDatabase da = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        da.setDatabaseName(danneggiato);
        da.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlDatabase a = Database();
        if (da.open() && esegui(QStringLiteral("BEGIN"))) {
            // One read transaction for the whole copy: each statement does not take the file's
            // lock and read its header again.
            QSqlQuery(da).exec(QStringLiteral("BEGIN"));
            // The tables both files have, tests before answers (an answer needs its test); a table
            // without rowids holds totals the trigger rebuilds.
            const auto tabelleDi = [](const QSqlDatabase& db) {
                QStringList nomi;
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                    while (q.next())
                        nomi << q.value(0).toString();
                return nomi;
            };
            QStringList tabelle = tabelleDi(da);
            const QStringList nuove = tabelleDi(a);
            QStringList ordine;
            for (const char* prima : {"test", "answer"})
                if (tabelle.contains(QLatin1String(prima)))
                    ordine << QLatin1String(prima);
            tabelle.sort();
            for (const QString& t : tabelle)
                if (!ordine.contains(t) && !t.startsWith(QLatin1String("sqlite_")))
                    ordine << t;
            for (const QString& tabella : ordine) {
                if (!nuove.contains(tabella))
                    continue;
                QSqlQuery conRowid(a);
                if (!conRowid.prepare(QStringLiteral("SELECT rowid FROM \"%1\" LIMIT 0").arg(tabella)))
                    continue;
                const QSqlRecord vecchie = da.record(tabella);
                const QSqlRecord attuali = a.record(tabella);
                QStringList colonne;
                for (int i = 0; i < vecchie.count(); ++i) {
                    const QString c = vecchie.fieldName(i);
                    const bool derivata =
                        tabella == QLatin1String("test") &&
                        std::any_of(std::begin(kColonneDerivate), std::end(kColonneDerivate),
                                    [&](const char* d) { return c == QLatin1String(d); });
                    if (attuali.contains(c) && !derivata)
                        colonne << QLatin1Char('"') + c + QLatin1Char('"');
                }
                if (colonne.isEmpty())
                    continue;
                // The last rowid bounds the search past a damaged page; without it, the number of
                // rowids tried past failures is bounded instead.
                qint64 ultimo = std::numeric_limits<qint64>::max() - 1;
                {
                    QSqlQuery q(da);
                    if (q.exec(QStringLiteral("SELECT max(rowid) FROM \"%1\"").arg(tabella)) && q.next())
                        ultimo = q.value(0).toLongLong();
                }
                // One pass in rowid order while the rows read; past an unreadable one the search
                // starts again after it.
                QSqlQuery leggi(da);
                leggi.setForwardOnly(true);
                leggi.prepare(QStringLiteral("SELECT rowid, %1 FROM \"%2\" WHERE rowid > ? ORDER BY rowid")
                                  .arg(colonne.join(','), tabella));
                QSqlQuery scrivi(a);
                scrivi.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(tabella, colonne.join(','),
                                        QStringList(colonne.size(), QStringLiteral("?")).join(',')));
                const int idProva = colonne.indexOf(QStringLiteral("\"test_id\""));
                const int quando = colonne.indexOf(QStringLiteral("\"answered_at\""));
                qint64 r = std::numeric_limits<qint64>::min();
                qint64 falliti = 0;
                bool inCorso = false;
                while (r < ultimo) {
                    if (!inCorso) {
                        leggi.bindValue(0, r);
                        inCorso = leggi.exec();
                    }
                    if (!inCorso || !leggi.next()) {
                        if (inCorso && !leggi.lastError().isValid())
                            break; // no row after r: the table is done
                        // Unreadable: the rows under a damaged page are passed one rowid at a time.
                        leggi.finish();
                        inCorso = false;
                        if (++falliti > kTentativiRecupero)
                            break;
                        r = r < 0 ? 0 : r + 1;
                        continue;
                    }
                    const qint64 letta = leggi.value(0).toLongLong();
                    if (letta <= r) {
                        // A damaged tree can answer with a row that is not past r: taking it
                        // would go round the same rows for ever. Passed as an unreadable row.
                        leggi.finish();
                        inCorso = false;
                        if (++falliti > kTentativiRecupero)
                            break;
                        r = r < 0 ? 0 : r + 1;
                        continue;
                    }
                    r = letta;
                    falliti = 0;
                    for (int i = 0; i < colonne.size(); ++i)
                        scrivi.bindValue(i, leggi.value(i + 1));
                    if (scrivi.exec())
                        continue;
                    // An answer whose test was lost keeps a test of its own, with what the answer
                    // says of it, rather than being dropped.
                    if (tabella == QLatin1String("answer") && idProva >= 0 &&
                        codiceSqlite(scrivi.lastError()) == kSqliteConstraint) {
                        QSqlQuery prova(a);
                        prova.prepare(QStringLiteral(
                            "INSERT INTO test (id, started_at, bank, topic_id, topic, ordine, asked,"
                            " time_limit_minutes, resumed) VALUES (?, ?, '', 0, '', 0, 0, 0, 0)"));
                        prova.addBindValue(scrivi.boundValue(idProva));
                        prova.addBindValue(quando >= 0 ? scrivi.boundValue(quando).toString() : QString(""));
                        if (prova.exec()) {
                            for (int i = 0; i < colonne.size(); ++i)
                                scrivi.bindValue(i, scrivi.boundValue(i));
                            scrivi.exec();
                        }
                    }
                }
            }
            if (!esegui(QStringLiteral("COMMIT")))
                esegui(QStringLiteral("ROLLBACK"));
            QSqlQuery(da).exec(QStringLiteral("ROLLBACK"));
        }
        da.close();
    }
    QSqlDatabase::removeDatabase(nome);
    QSqlQuery q(Database());
    if (q.exec(QStringLiteral("SELECT (SELECT count(*) FROM test), (SELECT count(*) FROM answer)")) &&
        q.next()) {
        m_proveRecuperate = q.value(0).toLongLong();
        m_risposteRecuperate = q.value(1).toLongLong();
    }
}

qint64 cStorico::NuovaProva(const cProvaStorico& p) {
    if (!m_aperto)
        return 0;
    QSqlQuery q(Database());
    q.prepare(QLatin1String(kNuovaProva));
    q.addBindValue(TestoIstante(p.Inizio));
    q.addBindValue(p.Fine.isValid() ? QVariant(TestoIstante(p.Fine))
                                    : QVariant(QMetaType::fromType<QString>()));
    q.addBindValue(testo(p.Banca));
    q.addBindValue(p.IdArgomento);
    q.addBindValue(testo(p.Argomento));
    q.addBindValue(p.Ordine);
    q.addBindValue(p.Numero);
    q.addBindValue(p.MinutiLimite);
    q.addBindValue(p.Ripresa ? 1 : 0);
    if (!q.exec()) {
        fallisci(QStringLiteral("nuovo test"), q.lastError());
        return 0;
    }
    const qint64 id = q.lastInsertId().toLongLong();
    if (p.Continua != 0) {
        // Lost only with the rest of a failing file: the test then reads as a sitting of its own.
        QSqlQuery l(Database());
        l.prepare(QLatin1String(kNuovoLegame));
        l.addBindValue(id);
        l.addBindValue(p.Continua);
        if (!l.exec())
            fallisci(QStringLiteral("ripresa del test"), l.lastError());
    }
    return id;
}

bool cStorico::ConcludiProva(qint64 id, const QDateTime& fine) {
    if (!m_aperto)
        return false;
    QSqlQuery q(Database());
    q.prepare(QLatin1String(kConcludiProva));
    q.addBindValue(TestoIstante(fine));
    q.addBindValue(id);
    if (!q.exec())
        return fallisci(QStringLiteral("fine del test"), q.lastError());
    return q.numRowsAffected() == 1;
}

bool cStorico::RegistraRisposta(const cRispostaStorico& r) {
    if (!m_aperto)
        return false;
    QSqlQuery q(Database());
    q.prepare(QLatin1String(kNuovaRisposta));
    q.addBindValue(r.IdProva);
    q.addBindValue(r.Posizione);
    q.addBindValue(r.Codice);
    q.addBindValue(testo(r.Argomento));
    q.addBindValue(r.IDGazzetta);
    q.addBindValue(r.Data);
    q.addBindValue(r.Corretta);
    q.addBindValue(r.Esatta() ? 1 : 0);
    q.addBindValue(TestoIstante(r.Quando));
    q.addBindValue(r.Secondi);
    q.addBindValue(testo(r.Impronte));
    if (!q.exec())
        return fallisci(QStringLiteral("risposta"), q.lastError());
    m_ultimaRisposta = q.lastInsertId().toLongLong();
    return true;
}

qint64 cStorico::RegistraProvaCompleta(const cProvaStorico& prova, QList<cRispostaStorico> risposte,
                                       cPunteggioStorico punteggio) {
    if (!m_aperto || !esegui(QStringLiteral("BEGIN IMMEDIATE")))
        return 0;
    const auto annulla = [this] {
        const QString errore = m_errore;
        esegui(QStringLiteral("ROLLBACK"));
        m_errore = errore;
        return qint64(0);
    };
    const qint64 id = NuovaProva(prova);
    if (id == 0)
        return annulla();
    for (cRispostaStorico& r : risposte) {
        r.IdProva = id;
        if (!RegistraRisposta(r))
            return annulla();
    }
    QSqlQuery q(Database());
    q.prepare(QLatin1String(kNuovoPunteggio));
    for (const QVariant& v :
         {QVariant(id), QVariant(punteggio.Punteggio), QVariant(punteggio.Massimo),
          QVariant(punteggio.PuntiEsatta), QVariant(punteggio.PuntiErrata), QVariant(punteggio.PuntiNonData),
          QVariant(punteggio.Esatte), QVariant(punteggio.Errate), QVariant(punteggio.NonDate)})
        q.addBindValue(v);
    if (!q.exec()) {
        fallisci(QStringLiteral("punteggio"), q.lastError());
        q = QSqlQuery();
        return annulla();
    }
    q = QSqlQuery();
    if (!esegui(QStringLiteral("COMMIT")))
        return annulla();
    return id;
}

QList<cPunteggioStorico> cStorico::Punteggi() const {
    QList<cPunteggioStorico> out;
    if (!m_aperto)
        return out;
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(kLeggiPunteggi)))
        return out;
    while (q.next()) {
        cPunteggioStorico p;
        p.IdProva = q.value(0).toLongLong();
        p.Inizio = LeggiIstante(q.value(1).toString());
        p.Fine = LeggiIstante(q.value(2).toString());
        p.Punteggio = q.value(3).toDouble();
        p.Massimo = q.value(4).toDouble();
        p.PuntiEsatta = q.value(5).toDouble();
        p.PuntiErrata = q.value(6).toDouble();
        p.PuntiNonData = q.value(7).toDouble();
        p.Esatte = q.value(8).toInt();
        p.Errate = q.value(9).toInt();
        p.NonDate = q.value(10).toInt();
        out << p;
    }
    return out;
}

QList<cProvaStorico> cStorico::Prove() const {
    QList<cProvaStorico> out;
    if (!m_aperto)
        return out;
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(kLeggiProve)))
        return out;
    while (q.next())
        out << leggiProva(q, 0);
    return out;
}

QList<cRispostaStorico> cStorico::Risposte(qint64 idProva) const {
    QList<cRispostaStorico> out;
    if (!m_aperto)
        return out;
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (idProva != 0) {
        q.prepare(QLatin1String(kLeggiRisposteProva));
        q.addBindValue(idProva);
    } else {
        q.prepare(QLatin1String(kLeggiRisposte));
    }
    if (!q.exec())
        return out;
    while (q.next())
        out << leggiRisposta(q, 0);
    return out;
}

bool cStorico::PerOgniRisposta(
    const std::function<void(const cProvaStorico&, const cRispostaStorico&)>& f) const {
    if (!m_aperto)
        return false;
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(kLeggiTutto)))
        return false;
    while (q.next())
        f(leggiProva(q, 0), leggiRisposta(q, 11));
    return q.lastError().type() == QSqlError::NoError;
}
