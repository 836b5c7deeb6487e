// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers and writers of the exchange formats share; the programs use ModInterscambio.h.

#include "bank/ModInterscambio.h"

#include <QStringDecoder>
#include <functional>

namespace ModInterscambio::Formati {

// The lines of a file one at a time, without their line ends (LF, CR LF or a lone CR), decoded
// and NFC-normalised; a UTF-8 BOM at the start is dropped. Tabs stay (the readers take them as
// blanks); any other control character, a line longer than kMassimoRiga and, read as UTF-8, a
// line that is no UTF-8 stop the reading with an error.
class cRighe {
public:
    cRighe(QIODevice& file, bool windows1252);
    // The next line; false at the end of the file or at an error (Errore() then says it).
    bool Prossima(QString& riga);
    // 1-based number of the line returned last.
    qint64 Numero() const { return m_numero; }
    const std::optional<Reperto>& Errore() const { return m_errore; }
    // The error is a line that is no UTF-8.
    bool NonUtf8() const { return m_nonUtf8; }

private:
    bool fallisce(const QString& motivo);
    QIODevice& m_file;
    bool m_windows1252;
    QByteArray m_blocco;
    qsizetype m_pos = 0, m_len = 0;
    bool m_fine = false;
    bool m_dopoCr = false; // an LF right after a CR ends no further line
    QByteArray m_lunga;
    qint64 m_numero = 0;
    std::optional<Reperto> m_errore;
    bool m_nonUtf8 = false;
    QStringDecoder m_utf8;
};

// A reading that failed at a line: nothing of the file may be used.
std::optional<Reperto> Errore(qint64 riga, const QString& motivo);

// Each reader hands every question and skipped question to the visitor as it ends, and gives the
// error that stopped it, if one did.
std::optional<Reperto> LeggiAiken(cRighe& righe, IVisitatore& visitatore);
std::optional<Reperto> LeggiGift(cRighe& righe, IVisitatore& visitatore);
std::optional<Reperto> LeggiCsv(cRighe& righe, IVisitatore& visitatore);

// Simple HTML (paragraphs, line breaks, bold, italic, underline, subscripts and superscripts,
// character references) as a plain text, line breaks as "\n", underlined words between
// kSottolineato and kFineSottolineato. False, with why, for any other mark or an unknown entity.
bool DaHtml(QStringView html, QString& testo, QString& motivo);

// The text with each line break (CR LF, a lone CR or a lone LF) written as acapo.
QString ACapo(QString testo, QLatin1String acapo);

// A text without the blanks and tabs at its ends (line breaks stay: the display keeps them);
// empty when nothing but white space is left.
QString SenzaBordi(QStringView testo);

// The letter of an answer slot (1 = "A").
QString Lettera(int slot);
// The slot of a letter A..E (either case), or 0.
int Slot(QStringView lettera);

// A question as the programs show it, in the form the exchange formats list it: the answers up to
// the last one used. False, with why, for an empty question, an empty answer between used ones,
// fewer than two answers, or a right answer that is not among them.
struct Mostrata {
    QString domanda;
    QStringList risposte;
    int esatta = 0;
    QString commento; // the explanation; empty when there is none
};
bool Mostra(const cQuesito& quesito, Mostrata& mostrata, QString& motivo);

// The export of the questions that Mostra accepts: each one's text in the format is what scrivi
// gives, after inizio; scrivi leaves a question out by setting its reason.
Esportazione Scrivi(const QList<cQuesitoPtr>& quesiti, const QString& inizio,
                    const std::function<QString(const cQuesito&, const Mostrata&, QString& motivo)>& scrivi);

Esportazione ScriviAiken(const QList<cQuesitoPtr>& quesiti);
Esportazione ScriviGift(const QList<cQuesitoPtr>& quesiti);
Esportazione ScriviCsv(const QList<cQuesitoPtr>& quesiti);

} // namespace ModInterscambio::Formati
