// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the subcommands write to the terminal: one place, so every message has the same shape.

#include "Comando.h"

#include <cstdio>

void ErroreFile(const QString& file, long long riga, const QString& motivo) {
    const QString testo = riga > 0 ? QStringLiteral("%1:%2: %3\n").arg(file).arg(riga).arg(motivo)
                                   : QStringLiteral("%1: %2\n").arg(file, motivo);
    std::fputs(testo.toUtf8().constData(), stderr);
}

void ErroreComando(const char* comando, const QString& motivo) {
    const QString testo = QStringLiteral("pelmora-bank %1: %2\n").arg(QString::fromUtf8(comando), motivo);
    std::fputs(testo.toUtf8().constData(), stderr);
}

void Stampa(const QString& testo) {
    std::fputs(testo.toUtf8().constData(), stdout);
}

bool ChiedeAiuto(const QStringList& args) {
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}
