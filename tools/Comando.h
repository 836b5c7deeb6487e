// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Subcommands of pelmora-bank.
//
// Adding a subcommand: create tools/cmd_<name>.cpp (the folder is globbed, no CMake edit) with
//
//     static int Esegui(const QStringList& args) { ... }   // args: what follows the subcommand
//     static const RegistraComando registra{"name", "one-line summary", kUso, Esegui};
//
// With its usage text registered, "--help" among the arguments prints it to stdout and exits 0
// before the function runs (a command registered without one handles "--help" itself). The
// function prints errors to stderr
// as "<file>:<line>: <reason>" (or "pelmora-bank <name>: <reason>" when no file applies; use
// ErroreFile/ErroreComando below) and returns 0 on success, non-zero otherwise. It must not let an
// exception escape (main() catches what slips through and reports it, exit 2).

#include <QString>
#include <QStringList>
#include <vector>

struct Comando {
    const char* nome;
    const char* sintesi;
    int (*esegui)(const QStringList& args);
    const char* uso = nullptr; // usage text, UTF-8
};

// Registry filled by static RegistraComando objects before main() runs.
inline std::vector<Comando>& ElencoComandi() {
    static std::vector<Comando> elenco;
    return elenco;
}

struct RegistraComando {
    RegistraComando(const char* nome, const char* sintesi, int (*esegui)(const QStringList&)) {
        ElencoComandi().push_back(Comando{nome, sintesi, esegui});
    }
    RegistraComando(const char* nome, const char* sintesi, const char* uso,
                    int (*esegui)(const QStringList&)) {
        ElencoComandi().push_back(Comando{nome, sintesi, esegui, uso});
    }
};

// Exit codes of every subcommand, as the table below tells the user.
inline constexpr int EsitoOk = 0;
inline constexpr int EsitoTrovato = 1; // done in part, or problems found (check)
inline constexpr int EsitoErrore = 2;  // nothing done: no file written or changed

// The table of exit codes, for the help texts (a literal, so that usage texts can embed it).
#define PELMORA_TABELLA_USCITE                                                                               \
    "Stato di uscita (uguale per tutti i comandi):\n"                                                        \
    "    0   tutto fatto\n"                                                                                  \
    "    1   fatto in parte: import ha saltato alcuni quesiti e aggiunto gli altri, export ne\n"             \
    "        ha lasciati fuori alcuni e scritto gli altri; check ha trovato qualcosa da\n"                   \
    "        segnalare\n"                                                                                    \
    "    2   niente fatto, nessun file scritto o cambiato: argomenti non validi, file\n"                     \
    "        mancante, illeggibile o non valido, argomento sconosciuto, nessun quesito da\n"                 \
    "        aggiungere o da scrivere\n"

// Writes "<file>:<line>: <reason>" (line 0: "<file>: <reason>") to stderr.
void ErroreFile(const QString& file, long long riga, const QString& motivo);
// Writes "pelmora-bank <command>: <reason>" to stderr.
void ErroreComando(const char* comando, const QString& motivo);
// Writes text to stdout (UTF-8).
void Stampa(const QString& testo);

// True when args contains "--help" or "-h".
bool ChiedeAiuto(const QStringList& args);
