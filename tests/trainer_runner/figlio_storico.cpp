// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A trainer process for the test that kills it: it opens the test window on a small test in the
// program folder given, answers the first question with C and, once the feedback box is up, says
// "FEEDBACK" on its output and waits to be killed.
// With "gara N" after the folder it is one of two programs starting their first test at once: once
// its history's version is read it waits for the other to get there too, then answers and ends,
// saying first how many warnings it showed ("AVVISI n").
// With "svolgi [UID GID]" it takes the whole two-question test (A, then C) to its summary as the
// user of that id when it starts as root, whom file rights bind, and ends saying every box it
// showed ("MESSAGGIO <title> <icon> <text>", texts percent-encoded), then "ESITI n" (the feedback
// boxes) and "FINE".
#include "ProvaFinestra.h"

#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <unistd.h>
#endif

namespace {

// Gives up root for good, before anything else of the process runs: false when it cannot.
bool DiventaUtente(const char* uid, const char* gid) {
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        return true;
    const auto u = static_cast<uid_t>(std::strtoul(uid, nullptr, 10));
    const auto g = static_cast<gid_t>(std::strtoul(gid, nullptr, 10));
    return ::setgroups(0, nullptr) == 0 && ::setgid(g) == 0 && ::setuid(u) == 0 && ::getuid() == u &&
           ::geteuid() == u && ::setuid(0) != 0;
#else
    Q_UNUSED(uid);
    Q_UNUSED(gid);
    return true;
#endif
}

// The whole test, as the test program's own SvolgiTest takes it, and what the user was shown.
int Svolgi() {
    prova::ChiudiEsiti chiudi;
    frmMain::test::SetPausaRispDopo(20);
    frmMain::test::SetIntervalloCountDown(0);
    frmMain::test::SetGuardiaRisposte(0);
    platform::geo::test::SetAltezzaSchermo(900);
    prova::PreparaTest(2, 4);
    frmMain* f = frmMain::MostraNuova();
    if (!f)
        return 3;
    f->resize(1280, 800);
    for (const Qt::Key k : {Qt::Key_A, Qt::Key_C})
        QTest::keyClick(prova::Figlio(f, QStringLiteral("lbQuesito")), k);
    const auto riepilogo = [] {
        for (const auto& m : platform::ui::test::Messaggi())
            if (m.testo.contains(QLatin1String("TEST COMPLETATO!")))
                return true;
        return false;
    };
    const bool finito = QTest::qWaitFor(riepilogo, 10000) && !QuesitiTest;
    for (const auto& m : platform::ui::test::Messaggi())
        std::printf("MESSAGGIO %s %d %s\n", QUrl::toPercentEncoding(m.titolo).constData(), int(m.icona),
                    QUrl::toPercentEncoding(m.testo).constData());
    std::printf("ESITI %d\n%s\n", int(chiudi.esiti.size()), finito ? "FINE" : "NON FINITO");
    std::fflush(stdout);
    return 0;
}

void Incontro(const QString& cartella, const QString& io) {
    static bool fatto = false;
    if (std::exchange(fatto, true))
        return;
    QFile(QDir(cartella).filePath(QStringLiteral("pronto-") + io)).open(QIODevice::WriteOnly);
    QElapsedTimer t;
    t.start();
    while (!(QFile::exists(QDir(cartella).filePath(QStringLiteral("pronto-1"))) &&
             QFile::exists(QDir(cartella).filePath(QStringLiteral("pronto-2")))) &&
           t.elapsed() < 60000)
        QThread::msleep(2);
}

} // namespace

int main(int argc, char** argv) {
    const bool svolgi = argc >= 3 && qstrcmp(argv[2], "svolgi") == 0;
    if (svolgi && argc >= 5 && !DiventaUtente(argv[3], argv[4])) {
        std::perror("figlio_storico: cannot become the given user");
        return 5;
    }
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    AzzeraStatoGlobale();
    NomeFileBancaEdizione = prova::kBanca;
    platform::SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    platform::Settings::test::SetFile(platform::InProgramFolder(QStringLiteral("impostazioni.ini")));
    platform::ui::test::Attiva();
    const bool gara = argc >= 4 && qstrcmp(argv[2], "gara") == 0;
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    const QString io = gara ? QString::fromLocal8Bit(argv[3]) : QString();
    if (gara)
        cStorico::test::SetDopoLetturaVersione([cartella, io] { Incontro(cartella, io); });
    if (svolgi)
        return Svolgi();
    prova::PreparaTest(2, 4);
    frmMain* f = frmMain::MostraNuova();
    if (!f)
        return 3;
    QTimer::singleShot(
        0, f, [f] { QTest::keyClick(f->findChild<QLabel*>(QStringLiteral("lbQuesito")), Qt::Key_C); });
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, [&sonda, gara] {
        if (qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
            sonda.stop();
            if (gara) {
                int avvisi = 0;
                for (const auto& m : platform::ui::test::Messaggi())
                    avvisi += m.titolo == QLatin1String("Attenzione!") ? 1 : 0;
                std::printf("AVVISI %d\n", avvisi);
            }
            std::fputs("FEEDBACK\n", stdout);
            std::fflush(stdout);
            if (gara)
                std::_Exit(0); // the answer is on disk; nothing else of this process matters
        }
    });
    sonda.start(5);
    return app.exec();
}
