// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A trainer process for the test that kills it: it opens the test window on a small test in the
// program folder given, answers the first question with C and, once the feedback box is up, says
// "FEEDBACK" on its output and waits to be killed.
#include "ProvaFinestra.h"

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    AzzeraStatoGlobale();
    NomeFileBancaEdizione = prova::kBanca;
    platform::SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    platform::Settings::test::SetFile(platform::InProgramFolder(QStringLiteral("impostazioni.ini")));
    platform::ui::test::Attiva();
    prova::PreparaTest(2, 4);
    frmMain* f = frmMain::MostraNuova();
    if (!f)
        return 3;
    QTimer::singleShot(
        0, f, [f] { QTest::keyClick(f->findChild<QLabel*>(QStringLiteral("lbQuesito")), Qt::Key_C); });
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, [&sonda] {
        if (qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
            sonda.stop();
            std::fputs("FEEDBACK\n", stdout);
            std::fflush(stdout);
        }
    });
    sonda.start(5);
    return app.exec();
}
