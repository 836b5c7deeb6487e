// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/ModEdizione.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// Synthetic question banks for benchmarks and stress tests: Italian-looking texts of realistic
// lengths, with accents, entities, underline marks, line breaks, curly quotes and the ellipsis.
// The same options give the same bank byte for byte on every run (own generator, not the
// programs' shared one).
namespace ModGeneratore {

struct Opzioni {
    int quesiti = 1000;
    quint64 seme = 1;
    int argomenti = ModEdizione::NumeroArgomenti;
};

// Calls riga for every line in file order. Bank form: Windows-1252 bytes with question and answer
// texts encoded; readable form: UTF-8 with the texts plain (the input of "pelmora-bank encode").
void GeneraBanca(const Opzioni& opzioni, const std::function<void(QByteArrayView riga)>& riga);
void GeneraLeggibile(const Opzioni& opzioni, const std::function<void(QByteArrayView riga)>& riga);

// All lines at once (each without line end).
QList<QByteArray> RigheBanca(const Opzioni& opzioni);
QList<QByteArray> RigheLeggibili(const Opzioni& opzioni);

// Writes the bank file (CR LF) through a safe save; false with the reason on failure, and then
// the previous file stays as it was.
bool ScriviBanca(const QString& path, const Opzioni& opzioni, QString* errore = nullptr);

} // namespace ModGeneratore
