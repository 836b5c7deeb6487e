// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank: the command-line tool for people who make and check question banks.

#include "Comando.h"

#include "platform/core/DataFolders.h"
#include "platform/core/TraduzioniQt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <exception>

static void StampaElenco(FILE* dove) {
    std::vector<Comando> elenco = ElencoComandi();
    std::sort(elenco.begin(), elenco.end(),
              [](const Comando& a, const Comando& b) { return qstrcmp(a.nome, b.nome) < 0; });
    std::fputs("Uso: pelmora-bank <comando> [argomenti]\n"
               "     pelmora-bank <comando> --help\n\nComandi:\n",
               dove);
    for (const Comando& c : elenco)
        std::fprintf(dove, "  %-10s %s\n", c.nome, c.sintesi);
    std::fputs("\n" PELMORA_TABELLA_USCITE, dove);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Draws keep their statistics where Pelmora keeps them.
    platform::SetApplicationIdentity();
    platform::CaricaTraduzioniQt();
    // Options before the command: only the help; everything from the command on is its own.
    QCommandLineParser parser;
    const QCommandLineOption aiuto(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(aiuto);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QStringList tutti = QCoreApplication::arguments();
    if (tutti.size() < 2) {
        StampaElenco(stderr);
        return EsitoErrore;
    }
    const bool analizzati = parser.parse(tutti);
    const QStringList argomenti = parser.positionalArguments();
    // "--help", "-h" or "help" before any command: the list of commands.
    if (analizzati && (parser.isSet(aiuto) || argomenti.value(0) == QLatin1String("help"))) {
        StampaElenco(stdout);
        return EsitoOk;
    }
    const QString nome = analizzati && !argomenti.isEmpty() ? argomenti.first() : tutti[1];
    for (const Comando& c : ElencoComandi()) {
        if (nome != QLatin1String(c.nome))
            continue;
        if (c.uso && ChiedeAiuto(argomenti.mid(1))) {
            Stampa(QString::fromUtf8(c.uso));
            return EsitoOk;
        }
        try {
            const int esito = c.esegui(argomenti.mid(1));
            std::fflush(stdout);
            return esito;
        } catch (const std::exception& e) {
            ErroreComando(c.nome, QString::fromUtf8(e.what()));
        } catch (...) {
            ErroreComando(c.nome, QStringLiteral("errore inaspettato"));
        }
        return EsitoErrore;
    }
    std::fprintf(stderr, "pelmora-bank: comando sconosciuto '%s'\n\n", nome.toUtf8().constData());
    StampaElenco(stderr);
    return EsitoErrore;
}
