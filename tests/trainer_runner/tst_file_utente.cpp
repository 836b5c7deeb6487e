// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing is lost in silence: a statistics file or a history that cannot be written, a history that
// is locked, damaged, newer or another program's, and a link planted in the place of a user's file
// are each told once in an "Attenzione!" box naming the file, the test runs to its end, and what
// was there is kept.
#include "LimiteFile.h"
#include "ProvaFinestra.h"

#include "platform/core/FileUtente.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/runner/frmAndamento.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

using namespace prova;
namespace ui = platform::ui;

namespace {

QStringList Avvisi() {
    QStringList out;
    for (const auto& m : ui::test::Messaggi())
        if (m.titolo == QLatin1String("Attenzione!"))
            out.append(m.testo);
    return out;
}

bool Riepilogo() {
    for (const auto& m : ui::test::Messaggi())
        if (m.testo.contains(QLatin1String("TEST COMPLETATO!")))
            return true;
    return false;
}

QString Nativo(const QString& p) {
    return QDir::toNativeSeparators(p);
}

bool Scrivi(const QString& path, const QByteArray& dati) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

// A second connection to a file, as another program would hold it.
class Altro {
public:
    explicit Altro(const QString& percorso) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kNome);
        db.setDatabaseName(percorso);
        m_ok = db.open();
    }
    ~Altro() {
        m_q.reset();
        QSqlDatabase::database(kNome, false).close();
        QSqlDatabase::removeDatabase(kNome);
    }
    bool Ok() const { return m_ok; }
    bool Esegui(const QString& sql) {
        if (!m_q)
            m_q = std::make_unique<QSqlQuery>(QSqlDatabase::database(kNome, false));
        return m_q->exec(sql);
    }

private:
    static inline const QString kNome = QStringLiteral("altro-programma");
    std::unique_ptr<QSqlQuery> m_q;
    bool m_ok = false;
};

// A history of one test of n answers, folded into its file (no journal beside it).
bool StoricoDi(const QString& path, int n) {
    {
        cStorico s;
        if (!s.Apri(path))
            return false;
        cProvaStorico p;
        p.Inizio = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00+01:00"), Qt::ISODate);
        p.Banca = kBanca;
        p.Numero = n;
        const qint64 id = s.NuovaProva(p);
        for (int i = 1; i <= n; ++i) {
            cRispostaStorico r;
            r.IdProva = id;
            r.Posizione = i;
            r.Codice = i;
            r.Argomento = QStringLiteral("Cardiologia");
            r.Data = 1 + i % 4;
            r.Corretta = 2;
            r.Quando = p.Inizio.addSecs(60 * i);
            if (!s.RegistraRisposta(r))
                return false;
        }
    }
    Altro c(path);
    return c.Ok() && c.Esegui(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

// Spoils the page that holds the answer given at that minute of the test.
bool RovinaPaginaDi(const QString& path, int minuto) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray dati = f.readAll();
    const QByteArray segno = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00+01:00"), Qt::ISODate)
                                 .addSecs(60 * minuto)
                                 .toString(Qt::ISODate)
                                 .toLatin1();
    const qsizetype at = dati.indexOf(segno);
    if (at < 4096)
        return false; // not on a page after the first: the fixture is not what it claims
    const qint64 pagina = at / 4096 * 4096;
    return f.seek(pagina) && f.write(QByteArray(4096, char(0x5a))) == 4096;
}

// What a test showed the user: the "Attenzione!" boxes, the icon of the first box, and how many
// feedback boxes.
struct Mostrato {
    QStringList avvisi;
    ui::Icona primaIcona = ui::Icona::Nessuna;
    qsizetype esiti = 0;
};

// The test taken to its end by a process of its own, as a user whom file rights bind: a root
// process ignores them, so as root the folder is handed to an unprivileged user and the process
// takes the test as that user.
bool SvolgiInFiglio(Mostrato& mostrato) {
    const QString cartella = platform::ProgramFolder();
    QStringList argomenti{cartella, QStringLiteral("svolgi")};
#ifdef Q_OS_UNIX
    if (::geteuid() == 0) {
        const passwd* nessuno = ::getpwnam("nobody");
        const uid_t uid = nessuno ? nessuno->pw_uid : 65534;
        const gid_t gid = nessuno ? nessuno->pw_gid : 65534;
        bool ceduta = ::lchown(QFile::encodeName(cartella).constData(), uid, gid) == 0;
        QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ceduta = ::lchown(QFile::encodeName(it.next()).constData(), uid, gid) == 0 && ceduta;
        if (!ceduta) {
            qWarning("cannot hand %s to uid %u", qPrintable(cartella), unsigned(uid));
            return false;
        }
        argomenti << QString::number(uid) << QString::number(gid);
    }
#endif
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Root's own folders are out of the other user's reach.
    env.insert(QStringLiteral("HOME"), cartella);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FIGLIO_STORICO), argomenti);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("the test's process failed: %s (exit %d)", qPrintable(p.errorString()), p.exitCode());
        return false;
    }
    bool primo = true, finito = false;
    for (const QByteArray& riga : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> campi = riga.split(' ');
        if (campi.value(0) == "MESSAGGIO" && campi.size() == 4) {
            const auto icona = ui::Icona(campi[2].toInt());
            if (std::exchange(primo, false))
                mostrato.primaIcona = icona;
            if (QUrl::fromPercentEncoding(campi[1]) == QLatin1String("Attenzione!"))
                mostrato.avvisi << QUrl::fromPercentEncoding(campi[3]);
        } else if (campi.value(0) == "ESITI") {
            mostrato.esiti = campi.value(1).toInt();
        } else if (riga == "FINE") {
            finito = true;
        }
    }
    return finito;
}

qint64 Conta(const QString& path, const char* tabella) {
    cStorico s;
    if (!s.Apri(path, cStorico::Modo::Lettura))
        return -1;
    QSqlQuery q(s.Database());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabella))) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

} // namespace

class tst_file_utente : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<ChiudiEsiti> m_chiudi;

    frmMain* Avvia() {
        frmMain* f = frmMain::MostraNuova();
        if (f)
            f->resize(1280, 800);
        return f;
    }
    static void Tasto(frmMain* f, Qt::Key k) { QTest::keyClick(Figlio(f, QStringLiteral("lbQuesito")), k); }
    // One test of two questions, answered wrong then right, to its summary.
    bool SvolgiTest() {
        frmMain* f = Avvia();
        if (!f)
            return false;
        Tasto(f, Qt::Key_A);
        Tasto(f, Qt::Key_C);
        return QTest::qWaitFor(Riepilogo, 10000) && !QuesitiTest;
    }

private Q_SLOTS:
    void init() {
        m_amb = std::make_unique<Ambiente>();
        m_chiudi = std::make_unique<ChiudiEsiti>();
        cStorico::test::SetAttesaBlocco(20);
    }
    void cleanup() {
        m_chiudi.reset();
        m_amb.reset();
        cStorico::test::SetAttesaBlocco(250);
    }

    // Each state of the history is said once, in a box naming the file; the test runs to its end
    // and the statistics are kept; the history file met is kept as it was (or set aside whole).
    void statiDelloStorico_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("detto"); // what the one warning must say
        QTest::newRow("full disk") << "pieno"
                                   << "non verranno registrate nello storico";
        QTest::newRow("read-only") << "sola lettura"
                                   << "il file può essere solo letto";
        QTest::newRow("locked by another program") << "bloccato"
                                                   << "il file è bloccato da un altro programma";
        QTest::newRow("a folder in its place") << "cartella"
                                               << "al posto del file c'è una cartella";
        QTest::newRow("newer version") << "recente"
                                       << "lo storico è di una versione più recente di Pelmora";
        QTest::newRow("another program's database")
            << "estraneo"
            << "non è uno storico di Pelmora ed è stato lasciato com'è";
        QTest::newRow("one damaged page") << "danneggiato"
                                          << "era danneggiato: è stato conservato come";
    }
    void statiDelloStorico() {
        QFETCH(QString, caso);
        QFETCH(QString, detto);
        PreparaTest(2, 4);
        const QString path = ModStoricoTest::NomeFileStorico();
        std::unique_ptr<Altro> altro;
        std::unique_ptr<LimiteFile> limite;
        if (caso == QLatin1String("pieno")) {
#ifdef PELMORA_LIMITE_FILE
            limite = std::make_unique<LimiteFile>(2048); // the statistics file fits, the history not
            QVERIFY(limite->Attivo());
#else
            QSKIP("needs a file size limit");
#endif
        } else if (caso == QLatin1String("bloccato")) {
            QVERIFY(StoricoDi(path, 3));
            altro = std::make_unique<Altro>(path);
            QVERIFY(altro->Esegui(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(altro->Esegui(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(altro->Esegui(QStringLiteral("DELETE FROM answer WHERE position = 1")));
        } else if (caso == QLatin1String("sola lettura")) {
            QVERIFY(StoricoDi(path, 3));
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        } else if (caso == QLatin1String("cartella")) {
            QVERIFY(QDir().mkpath(path));
        } else if (caso == QLatin1String("recente")) {
            QVERIFY(StoricoDi(path, 3));
            Altro c(path);
            QVERIFY(c.Esegui(QStringLiteral("PRAGMA user_version=%1").arg(cStorico::VersioneSchema + 1)));
        } else if (caso == QLatin1String("estraneo")) {
            Altro c(path);
            QVERIFY(c.Esegui(QStringLiteral("CREATE TABLE test (nome TEXT, voto INTEGER)")));
            QVERIFY(c.Esegui(QStringLiteral("INSERT INTO test VALUES ('Anna', 30)")));
        } else {
            QVERIFY(StoricoDi(path, 300));
            QVERIFY(RovinaPaginaDi(path, 150));
        }
        const QByteArray prima = QFileInfo(path).isFile() ? Leggi(path) : QByteArray();

        Mostrato mostrato;
        if (caso == QLatin1String("sola lettura")) {
            QVERIFY(SvolgiInFiglio(mostrato));
        } else {
            QVERIFY(SvolgiTest());
            limite.reset();
            mostrato = {Avvisi(), ui::test::Messaggi().value(0).icona, m_chiudi->esiti.size()};
        }
        QCOMPARE(mostrato.esiti, 2);
        const QStringList& avvisi = mostrato.avvisi;
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(avvisi[0].contains(detto), qPrintable(avvisi[0]));
        QVERIFY2(avvisi[0].contains(Nativo(path)), qPrintable(avvisi[0]));
        QCOMPARE(mostrato.primaIcona, ui::Icona::Esclamazione);
        // The statistics went on as always.
        QCOMPARE(Record(1)[3], 1);
        QCOMPARE(Record(2)[2], 1);

        if (caso == QLatin1String("sola lettura")) {
            QCOMPARE(Leggi(path), prima);
            QCOMPARE(QDir(platform::ProgramFolder()).entryList({QStringLiteral("prova.history*")}),
                     QStringList{QStringLiteral("prova.history.sqlite")});
            QCOMPARE(Conta(path, "answer"), 3);
        } else if (caso == QLatin1String("bloccato")) {
            QVERIFY(altro->Esegui(QStringLiteral("ROLLBACK")));
            altro.reset();
            QCOMPARE(Conta(path, "answer"), 3);
        } else if (caso == QLatin1String("cartella")) {
            QVERIFY(QFileInfo(path).isDir());
        } else if (caso == QLatin1String("recente")) {
            QCOMPARE(Leggi(path), prima);
        } else if (caso == QLatin1String("estraneo")) {
            QCOMPARE(Leggi(path), prima);
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
            const QString accanto = platform::InProgramFolder(QStringLiteral("prova.history-2.sqlite"));
            QVERIFY2(avvisi[0].contains(Nativo(accanto)), qPrintable(avvisi[0]));
            QCOMPARE(Conta(accanto, "answer"), 2);
            // Said once: the next test goes to the same history without a word.
            ui::test::Azzera();
            PreparaTest(2, 4);
            QVERIFY(SvolgiTest());
            QCOMPARE(Avvisi(), QStringList());
            QCOMPARE(Conta(accanto, "answer"), 4);
            QCOMPARE(Leggi(path), prima);
        } else if (caso == QLatin1String("danneggiato")) {
            // Kept beside, byte for byte; what could be read is in the new history with this test.
            const QRegularExpressionMatch m =
                QRegularExpression(
                    QStringLiteral("conservato come \"([^\"]+)\" e nel nuovo storico sono stati "
                                   "recuperati 1 test e (\\d+) risposte\\."))
                    .match(avvisi[0]);
            QVERIFY2(m.hasMatch(), qPrintable(avvisi[0]));
            QCOMPARE(Leggi(platform::InProgramFolder(m.captured(1))), prima);
            const qint64 salvate = m.captured(2).toLongLong();
            QVERIFY2(salvate > 200 && salvate < 300, qPrintable(m.captured(2)));
            QCOMPARE(Conta(path, "answer"), salvate + 2);
            QCOMPARE(Conta(path, "test"), 2);
        }
    }

    // A link in the place of a user's file is never followed: the file it leads to stays as it was,
    // the user is told once, and the test runs all the same.
    void collegamenti_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("detto");
        QTest::newRow("statistics") << "prova.bin.rec"
                                    << "Le statistiche di questo test non verranno registrate";
        QTest::newRow("log") << "prova.log"
                             << "Il registro";
        QTest::newRow("history") << "prova.history.sqlite"
                                 << "nello storico";
        QTest::newRow("history journal") << "prova.history.sqlite-wal"
                                         << "nello storico";
        QTest::newRow("settings") << "impostazioni.ini"
                                  << "Le scelte di questa finestra";
    }
    void collegamenti() {
        QFETCH(QString, nome);
        QFETCH(QString, detto);
        // The user's own files: a letter and a database of their own.
        const QString lettera = m_amb->Percorso(QStringLiteral("lettera.txt"));
        QVERIFY(Scrivi(lettera, "Cara Anna,\r\n"));
        const bool database = nome.startsWith(QLatin1String("prova.history"));
        const QString bersaglio = database ? m_amb->Percorso(QStringLiteral("mio.sqlite")) : lettera;
        if (database) {
            Altro c(bersaglio);
            QVERIFY(c.Esegui(QStringLiteral("CREATE TABLE spese (voce TEXT)")));
        }
        const QByteArray prima = Leggi(bersaglio);
        const QString link = platform::InProgramFolder(nome);
        if (nome != QLatin1String("prova.bin.rec")) {
            PreparaTest(2, 4);
            QVERIFY(QFile::link(bersaglio, link));
        } else {
            QVERIFY(QFile::link(bersaglio, link));
            PreparaTest(2, 4);
        }

        if (nome == QLatin1String("impostazioni.ini")) {
            platform::Settings::Scrivi(QStringLiteral("Numero"), QStringLiteral("20"));
            QCOMPARE(platform::Settings::Leggi(QStringLiteral("Numero"), QStringLiteral("0")),
                     QStringLiteral("0"));
            const QString problema = platform::Settings::Problema();
            QVERIFY2(problema.startsWith(detto) && problema.contains(Nativo(link)), qPrintable(problema));
        } else {
            QVERIFY(SvolgiTest());
            const QStringList avvisi = Avvisi();
            QCOMPARE(avvisi.size(), 1);
            QVERIFY2(avvisi[0].contains(detto), qPrintable(avvisi[0]));
            QVERIFY2(avvisi[0].contains(QStringLiteral("collegamento simbolico")), qPrintable(avvisi[0]));
            QCOMPARE(m_chiudi->esiti.size(), 2);
        }
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Leggi(bersaglio), prima);
        if (database)
            QVERIFY(!QFileInfo::exists(bersaglio + QStringLiteral("-wal")));
    }

#ifdef PELMORA_LIMITE_FILE
    // A disk without room for the new statistics file is seen when the test starts, not found out
    // at the end: the test runs, no half-made file is left behind.
    void statisticheSenzaSpazio() {
        {
            LimiteFile limite(100); // ten questions need 200 bytes
            QVERIFY(limite.Attivo());
            PreparaTest(10, 4);
        }
        QVERIFY(Statistiche && !Statistiche->Initialized());
        frmMain* f = Avvia();
        QVERIFY(f);
        const QStringList avvisi = Avvisi();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(
            avvisi[0].startsWith(QStringLiteral("Le statistiche di questo test non verranno registrate: ")) &&
                avvisi[0].contains(QStringLiteral("file troppo grande")) &&
                avvisi[0].contains(QStringLiteral("prova.bin.rec")),
            qPrintable(avvisi[0]));
        QVERIFY(!QFileInfo::exists(FileStatistiche()));
        Tasto(f, Qt::Key_A);
        QCOMPARE(f->Posizione(), 2);
        QCOMPARE(Avvisi().size(), 1);
    }

    // The disk fills in the middle of a test: the first history write refused is said, the others
    // are not said again, and the test runs to its end.
    void storicoPienoDuranteIlTest() {
        PreparaTest(3, 4);
        const QString path = ModStoricoTest::NomeFileStorico();
        QVERIFY(StoricoDi(path, 1));
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(Avvisi(), QStringList());
        {
            LimiteFile limite(QFileInfo(path).size());
            QVERIFY(limite.Attivo());
            Tasto(f, Qt::Key_A);
            Tasto(f, Qt::Key_A);
            Tasto(f, Qt::Key_A);
            QTRY_VERIFY(Riepilogo());
        }
        const QStringList avvisi = Avvisi();
        QCOMPARE(avvisi.size(), 1);
        QVERIFY2(
            avvisi[0].startsWith(QStringLiteral("Una risposta di questo test non è stata registrata nello "
                                                "storico \"") +
                                 Nativo(path)),
            qPrintable(avvisi[0]));
        QCOMPARE(m_chiudi->esiti.size(), 3);
    }
#endif

    // The progress window says why a history cannot be read in Italian, not in the database's words.
    void andamentoDiceIlMotivoInItaliano() {
        const QString path = m_amb->Percorso(QStringLiteral("andamento.history.sqlite"));
        QVERIFY(StoricoDi(path, 20));
        QVERIFY(RovinaPaginaDi(path, 0)); // the page of the test itself
        frmAndamento w(nullptr, path, QDate(2026, 3, 31));
        QVERIFY(!w.MostraGrafici());
        QCOMPARE(
            w.Avviso(),
            QStringLiteral("Non è stato possibile leggere lo storico dei test (il file è danneggiato)."));
    }

    // Two programs start their first test on an empty folder at the same moment, both having read
    // the new file's version before either makes its tables: both tests are kept.
    void primoTestDiDueProgrammi() {
        PreparaTest(2, 4); // the bank and its statistics, before the two programs
        AzzeraStatoGlobale();
        const QString cartella = platform::ProgramFolder();
        QList<std::shared_ptr<QProcess>> figli;
        for (const char* io : {"1", "2"}) {
            auto p = std::make_shared<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            p->setProcessEnvironment(env);
            p->start(QStringLiteral(FIGLIO_STORICO), {cartella, QStringLiteral("gara"), QLatin1String(io)});
            QVERIFY2(p->waitForStarted(), qPrintable(p->errorString()));
            figli << p;
        }
        for (const auto& p : figli) {
            QVERIFY(p->waitForFinished(120000));
            const QByteArray uscita = p->readAllStandardOutput();
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            QVERIFY2(uscita.contains("AVVISI 0\nFEEDBACK"), uscita.constData());
        }
        const QString path = platform::InProgramFolder(QStringLiteral("prova.history.sqlite"));
        QCOMPARE(Conta(path, "test"), 2);
        QCOMPARE(Conta(path, "answer"), 2);
        QVERIFY(QDir(cartella).entryList({QStringLiteral("*danneggiato*")}).isEmpty());
    }
};

QTEST_MAIN(tst_file_utente)
#include "tst_file_utente.moc"
