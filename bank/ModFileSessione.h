// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/ModFileTesto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <memory>

class cQuesiti;

// The session file and the printer's hand-off file: six text lines, Windows-1252, CR LF.
//   1  the header (IntestazioneAttuale())
//   2  the settings line, fields separated by "|" (the bank's file name is the third)
//   3  the 1-based position of the question on screen (0 for a hand-off)
//   4  the question codes, each followed by ";"
//   5  the given answers, one digit per question (0 none, 1..5 A..E)
//   6  the correct answers, one digit per question
// An older layout began with "__pm_dummyQRV27 SaveFile" and held the bank's name, the topic, the
// position, the codes and the two digit lines. The programs that read these files each keep
// their own tolerance; this module only says what the lines are.
namespace ModFileSessione {

enum class Intestazione { Attuale, Vecchia, Nessuna };

// What kind of file a first line announces.
Intestazione Riconosci(QByteArrayView primaRiga);
// The first line this edition writes.
QByteArray IntestazioneAttuale();

// The longest line a session file may hold. The longest the programs write is the code line:
// about 7 bytes a question, some 7 KB for a test of 1,000 questions and 700 KB for a whole bank
// of 100,000 questions taken as one test. A longer line is no session of ours, and reading it
// whole would only grow the memory.
inline constexpr qsizetype LunghezzaMassimaRiga = 1 << 20;

// Reads the lines of a session file one at a time. Opening throws cErrore 53 when there is no
// such file (or it is a folder) and 75 when it cannot be read.
class cLettore {
public:
    explicit cLettore(const QString& percorso);
    // The next line; false at the end of the file. A line longer than LunghezzaMassimaRiga is
    // cErrore 14 (out of string space) naming the line, before more of it is read.
    bool Prossima(QByteArray& riga);
    // The next line, which must be there: a missing line is cErrore 62 (input past end).
    QByteArray Riga();
    // 1-based number of the line returned last.
    qint64 NumeroRiga() const { return m_lettore->NumeroRiga(); }

private:
    QFile m_file;
    std::unique_ptr<ModFileTesto::cLettoreRighe> m_lettore;
};

// Field i (0-based) of the settings line; a field that is not there is cErrore 9.
QByteArrayView Campo(const QList<QByteArray>& campi, qsizetype i);
// The fields of a settings line.
QList<QByteArray> Campi(const QByteArray& rigaImpostazioni);
// Index of the bank's file name among the fields of the settings line.
inline constexpr qsizetype CampoBanca = 2;
// Index of the field after the settings, written only when there is one: the test of the history
// the session was saved from, as "Id;start" (the start as the history writes it), so that a
// resumed test is known as the same test. Readers that know fewer fields pass it over.
inline constexpr qsizetype CampoProvaStorico = 10;

// The elements of the code line, one per place (empty or junk elements included, as written).
QList<QByteArray> Codici(const QByteArray& rigaCodici);

// The six lines for a test, without line ends.
QList<QByteArray> Righe(const QByteArray& rigaImpostazioni, qint32 posizione, const cQuesiti& quesiti);
// Writes the lines through the one safe line writer: on failure the previous file stays intact
// and errore (when given) says why.
bool Scrivi(const QString& percorso, const QList<QByteArray>& righe, QString* errore = nullptr);

} // namespace ModFileSessione
