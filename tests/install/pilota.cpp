// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the installed Pelmora by the install test (LD_PRELOAD, and only when
// PELMORA_PILOTA is set): plays a short test through the windows as a user would (start a test,
// answer two questions with the keyboard, confirm each feedback box, close the test window and
// decline to save it) and
// ends the program once the setup window is back. Exit code 3 when it gets stuck.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>

namespace {

enum class Stato { Avvio, Test, Ritorno };
Stato g_stato = Stato::Avvio;
int g_risposte = 0;

QWidget* finestra(const char* classe) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(classe))
            return w;
    return nullptr;
}

QPushButton* pulsanteInizia() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdInizia")); b && b->isVisible())
                return b;
    return nullptr;
}

// Every action is posted, so that a box it opens runs its own loop outside this tick.
template <typename F> void dopo(F&& f) {
    QTimer::singleShot(0, qApp, std::forward<F>(f));
}

void passo() {
    if (QWidget* modale = QApplication::activeModalWidget()) {
        // The feedback box of an answer, or any message box: Enter closes it. The progress
        // window closes by itself.
        // Closing the unfinished test asks whether to save it first: No.
        if (auto* box = qobject_cast<QMessageBox*>(modale); box && box->button(QMessageBox::No))
            dopo([box] { box->button(QMessageBox::No)->click(); });
        else if (modale->inherits("frmMessage") || modale->inherits("QMessageBox"))
            dopo([modale] { QTest::keyClick(modale, Qt::Key_Return); });
        return;
    }
    switch (g_stato) {
    case Stato::Avvio:
        if (QPushButton* b = pulsanteInizia()) {
            g_stato = Stato::Test;
            dopo([b] { b->click(); });
        }
        break;
    case Stato::Test:
        if (QWidget* test = finestra("frmMain")) {
            if (g_risposte < 2) {
                ++g_risposte;
                dopo([test] { QTest::keyClick(test, Qt::Key_A); });
            } else {
                g_stato = Stato::Ritorno;
                dopo([test] { test->close(); });
            }
        }
        break;
    case Stato::Ritorno:
        if (pulsanteInizia()) {
            std::fprintf(stderr, "pilota: %d risposte date, finestra di scelta di nuovo aperta\n",
                         g_risposte);
            QCoreApplication::exit(0);
        }
        break;
    }
}

void avvia() {
    if (qEnvironmentVariableIsEmpty("PELMORA_PILOTA"))
        return;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, &passo);
    timer->start(100);
    QTimer::singleShot(120000, qApp, [] {
        std::fprintf(stderr, "pilota: fermo allo stato %d dopo %d risposte\n", int(g_stato), g_risposte);
        std::_Exit(3);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(avvia)
