// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's personal notes on questions, kept in the history file (never in the bank, which may
// be read-only or replaced by a new edition). A note belongs to the question's text: the same
// question in a new edition of the bank, under another code, finds its note again.

#include <QDateTime>
#include <QList>
#include <QString>

class cQuesito;
class cStorico;

struct cNota {
    QString Chiave;        // ModNote::ChiaveQuesito of the question
    QString Banca;         // bank file name where it was last written
    qint32 Codice = 0;     // the question's code then
    qint32 IDGazzetta = 0; // the question's official number
    QString Domanda;       // the question's text, to tell it apart in a listing
    QString Testo;         // the note
    QDateTime Quando;      // last written
};

namespace ModNote {

// What finds a question's note again: a digest of its decoded text without the blanks around it.
QString ChiaveQuesito(const cQuesito& q);
// A note with everything but its text filled from the question.
cNota NotaPer(const cQuesito& q, const QString& banca, const QString& testo);

// On an open history. Writing an empty (or blank) text removes the note. False on failure, with
// the reason in the history's Errore().
bool Scrivi(cStorico& storico, const cNota& nota);
QString Testo(const cStorico& storico, const QString& chiave);
// Every note, by the question's text.
QList<cNota> Tutte(const cStorico& storico);

// On the program's history file (opened for each call): the note of a question (empty when none
// or when the history cannot be read), and writing it (false when it could not be kept).
QString NotaDi(const cQuesito& q);
bool SalvaNota(const cQuesito& q, const QString& testo, QString* errore = nullptr);

} // namespace ModNote
