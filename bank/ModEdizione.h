// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/core/DataFolders.h"

#include <QString>
#include <QStringList>

// Fixed facts of this edition, shared by both programs and the command-line tool.
namespace ModEdizione {

// Bank file of the edition, in the bank folder (platform::BankFolder).
inline QString NomeFileBancaEdizione() {
    return platform::BankFileName();
}
// Number of topics the edition's bank must have.
constexpr int NumeroArgomenti = 24;
// The topics of the edition, in bank order: a bank made from nothing starts with them.
inline const QStringList& ArgomentiEdizione() {
    static const QStringList nomi{
        QStringLiteral("Anatomia patologica"),
        QStringLiteral("Anestesia, rianimazione e terapia intensiva"),
        QStringLiteral("Cardiologia"),
        QStringLiteral("Chirurgia generale"),
        QStringLiteral("Dermatologia e venereologia"),
        QStringLiteral("Ematologia"),
        QStringLiteral("Endocrinologia e malattie del metabolismo"),
        QStringLiteral("Gastroenterologia"),
        QStringLiteral("Ginecologia e ostetricia"),
        QStringLiteral("Igiene e medicina preventiva"),
        QStringLiteral("Malattie dell'apparato respiratorio"),
        QStringLiteral("Malattie infettive"),
        QStringLiteral("Nefrologia"),
        QStringLiteral("Neurologia"),
        QStringLiteral("Oftalmologia"),
        QStringLiteral("Oncologia medica"),
        QStringLiteral("Ortopedia e traumatologia"),
        QStringLiteral("Otorinolaringoiatria"),
        QStringLiteral("Area comune"),
        QStringLiteral("Pediatria"),
        QStringLiteral("Psichiatria"),
        QStringLiteral("Radiodiagnostica"),
        QStringLiteral("Reumatologia"),
        QStringLiteral("Urologia"),
    };
    return nomi;
}
// The common topic: listed first by the setup window, 40 questions of every exam simulation.
constexpr int IdArgomentoComune = 19;
// Difficulty value of an officially annulled question.
constexpr int DifficoltaAnnullato = 9;

} // namespace ModEdizione
