// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A trainer process for the test that kills it: it opens the test window on a small test in the
// program folder given, answers the first question with C and, once the feedback box is up, says
// "FEEDBACK" on its output and waits to be killed.
// With "gara N" after the folder it is one of two programs starting their first test at once: once
// its history's version is read it waits for the other to get there too, then answers and ends,
// saying first how many warnings it showed ("AVVISI n").
#include "ProvaFinestra.h"

#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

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
