// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cArgomenti.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class cQuesito;
using cQuesitoPtr = std::shared_ptr<cQuesito>;

// One multiple-choice question. Texts stay encoded, exactly as the bank file holds them (one byte
// per character); they are decoded only for display. Answer slots are numbered 1..5 (A..E).
class cQuesito {
public:
    qint32 Codice = 0;           // 1-based sequence number in the bank; statistics record number
    QByteArray Descrizione;      // encoded question text
    qint32 IDGazzetta = 0;       // number in the official publication
    qint32 RispostaCorretta = 0; // slot of the correct answer, 1..5
    qint32 RispostaData = 0;     // slot given in the current test, 0 = not answered
    qint32 Difficolta = 0;       // 1 easy, 2 medium, 3 hard, 9 annulled, else not rated
    QVariant Tag;                // free for a caller's use
    cArgomentoPtr Argomento;     // topic, may be empty
    QByteArray Commento;         // encoded explanation, empty when the question has none
    // File names of the question's images in the images folder beside the bank, as the bank
    // holds them (Windows-1252); see ModImmagini for the names that may be opened.
    QList<QByteArray> Immagini;

    // Encoded text of an answer slot; a slot outside 1..5 fails with error 9.
    const QByteArray& Risposta(int lettera) const;
    void SetRisposta(int lettera, const QByteArray& testo);

    // Decoded and rendered for display, trimmed of blanks.
    QString VisualDescrizione() const;
    QString VisualRisposta(int lettera) const;
    // The explanation, rendered as the question's text; empty when there is none.
    QString VisualCommento() const;

    // The whole question as eleven values separated by the character of code 0, and its inverse.
    QByteArray Serial() const;
    void SetSerial(const QByteArray& serial);
    // A new, independent question with the same codes, texts and numbers (no topic, no Tag).
    cQuesitoPtr GetClone() const;

    // Randomly rearranges the first n answer slots; the correct and the given letter follow
    // their texts. Returns the arrangement drawn (see ArrangedFrom).
    quint16 ShuffleAnswers(int nNumRisposte);
    // The slot whose text a slot took under an arrangement a shuffle returned (the slot itself
    // where the shuffle left it).
    static int ArrangedFrom(quint16 disposizione, int slot);

    // Rendering of the trainer: everything after the first character in lower case.
    static void SetLowerCaseRendering(bool on);
    static bool LowerCaseRendering();

private:
    friend class cDocumento; // the bank reader fills the slots in place
    std::array<QByteArray, 5> m_risposte;
};

// The letter of an answer slot: "A".."E" for 1..5, empty for any other number (each caller says
// what it shows for a slot that is no answer).
QString LetteraRisposta(qint32 slot);
