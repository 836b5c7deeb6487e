// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of a subcommand read by QCommandLineParser, its misuse told in the tool's own words:
// the parser's messages are English (or whatever Qt's translation makes of them), and a user of
// pelmora-bank reads Italian ones that name what was written.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>

namespace OpzioniComando {

struct Messaggi {
    // An option the command does not know, or a value given to a switch; %1 is the argument as
    // written.
    QString sconosciuta = QStringLiteral("argomento inatteso '%1' (vedere --help)");
    // An option that wants a value given last, with none; it gets the option as written.
    std::function<QString(const QString& opzione)> senzaValore = [](const QString& opzione) {
        return QStringLiteral("%1 vuole un valore (vedere --help)").arg(opzione);
    };
};

// A parser for a subcommand's arguments: long options only ("-x" is one unknown option, never
// three short ones), "-" a positional argument (standard input).
void Prepara(QCommandLineParser& parser);

// The file arguments of a command that takes no option; none when args hold any option, which is
// a misuse like a missing file.
QStringList SoloFile(const QStringList& args);

// Adds the options to the parser and parses args (what follows the subcommand). False with the
// message in errore on misuse.
bool Analizza(QCommandLineParser& parser, const QList<QCommandLineOption>& opzioni, const QStringList& args,
              QString& errore, const Messaggi& messaggi = {});

} // namespace OpzioniComando
