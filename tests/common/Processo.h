// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a built program as a separate process and collects what it said and how it ended.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace prova {

struct EsitoProcesso {
    int codice = -1; // the exit code; -1 when it did not start, did not finish or crashed
    QByteArray out;
    QByteArray err; // also why it did not start or finish
};

struct OpzioniProcesso {
    QByteArray ingresso; // standard input
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    std::function<void()> figlio; // Unix only: runs in the child before the program starts
    int millisecondi = 120000;    // longest run
};

inline EsitoProcesso EseguiProcesso(const QString& programma, const QStringList& argomenti,
                                    const OpzioniProcesso& opzioni = {}) {
    QProcess p;
    p.setProcessEnvironment(opzioni.ambiente);
#ifdef Q_OS_UNIX
    if (opzioni.figlio)
        p.setChildProcessModifier(opzioni.figlio);
#endif
    p.start(programma, argomenti);
    EsitoProcesso e;
    if (!p.waitForStarted(30000)) {
        e.err = "the program did not start: " + p.errorString().toUtf8();
        return e;
    }
    p.write(opzioni.ingresso);
    p.closeWriteChannel();
    if (!p.waitForFinished(opzioni.millisecondi)) {
        p.kill();
        p.waitForFinished();
        e.err = "the program did not finish";
        return e;
    }
    e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.out = p.readAllStandardOutput();
    e.err = p.readAllStandardError();
    return e;
}

} // namespace prova
