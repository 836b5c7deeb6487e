#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Pelmora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual page of pelmora-bank against the program's own --help: the same commands, each
with the same usage line and the same options. Usage: manuale.py PELMORA_BANK PAGE.1"""
import re
import subprocess
import sys

OPZIONE = re.compile(r"(?<![\w-])--[a-z][a-z-]*")


def aiuto(programma, *argomenti):
    esito = subprocess.run([programma, *argomenti, "--help"], capture_output=True, text=True,
                           timeout=30)
    if esito.returncode != 0:
        sys.exit(f"{programma} {' '.join(argomenti)} --help ended with {esito.returncode}")
    return esito.stdout


def uso(testo_aiuto):
    """The usage line of a command's help, its continuation lines joined."""
    righe = testo_aiuto.split("\n")
    assert righe[0].startswith("Uso: pelmora-bank "), righe[0]
    parti = [righe[0][len("Uso: pelmora-bank "):]]
    for r in righe[1:]:
        if not r.strip():
            break
        parti.append(r.strip())
    return " ".join(" ".join(parti).split())


def testo_roff(riga):
    riga = re.sub(r"\\f[BIRP]", "", riga).replace("\\-", "-").replace('"', "")
    return riga


def sezioni_pagina(percorso):
    """Command name -> (heading, text) of the page's COMANDI subsections."""
    sezioni, corrente = {}, None
    with open(percorso, encoding="utf-8") as f:
        for riga in f:
            riga = riga.rstrip("\n")
            if riga.startswith(".SH"):
                corrente = None
            elif riga.startswith(".SS"):
                titolo = " ".join(testo_roff(riga[3:]).split())
                corrente = titolo.split()[0]
                sezioni[corrente] = [titolo, ""]
            elif corrente:
                sezioni[corrente][1] += testo_roff(riga) + "\n"
    return sezioni


def main():
    programma, pagina = sys.argv[1], sys.argv[2]
    elenco = aiuto(programma)
    comandi = re.findall(r"^  ([a-z]+)\s", elenco, re.M)
    sezioni = sezioni_pagina(pagina)
    errori = []
    if sorted(comandi) != sorted(sezioni):
        errori.append(f"commands: --help lists {sorted(comandi)}, the page {sorted(sezioni)}")
    for c in comandi:
        if c not in sezioni:
            continue
        testo = aiuto(programma, c)
        titolo, corpo = sezioni[c]
        if uso(testo) != titolo:
            errori.append(f"{c}: usage in --help is '{uso(testo)}', the page says '{titolo}'")
        attese, trovate = set(OPZIONE.findall(testo)) - {"--help"}, set(OPZIONE.findall(corpo))
        if attese != trovate:
            errori.append(f"{c}: options in --help {sorted(attese)}, in the page {sorted(trovate)}")
    # The page must also be well-formed for man itself.
    esito = subprocess.run(["man", "--warnings", "-l", "-E", "UTF-8", pagina], capture_output=True,
                           text=True, env={"MANWIDTH": "100", "PATH": "/usr/bin:/bin"}, timeout=60)
    if esito.returncode != 0 or esito.stderr.strip():
        errori.append(f"man reports: {esito.stderr.strip() or esito.returncode}")
    for e in errori:
        print(e)
    sys.exit(1 if errori else 0)


main()
