// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank: the command-line tool for people who make and check question banks.

#include "Comando.h"

#include "platform/core/DataFolders.h"
#include "platform/core/TraduzioniQt.h"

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
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    if (argomenti.isEmpty()) {
        StampaElenco(stderr);
        return EsitoErrore;
    }
    const QString nome = argomenti.first();
    if (nome == QLatin1String("--help") || nome == QLatin1String("-h") || nome == QLatin1String("help")) {
        StampaElenco(stdout);
        return EsitoOk;
    }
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
