// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cDocumento.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class QIODevice;

// Questions in the plain formats of learning platforms and spreadsheets (Aiken, GIFT, CSV): reading
// them into bank questions whose display gives back the source texts, and writing bank questions
// with their texts as the programs show them.
namespace ModInterscambio {

enum class Formato { Aiken, Gift, Csv };

// "aiken", "gift", "csv" (letter case ignored); false for any other name.
bool FormatoDaNome(QStringView nome, Formato& formato);

// How the bytes of a file are read: UTF-8 when the whole file is valid UTF-8 (with or without
// BOM), else Windows-1252, which is what spreadsheets and Notepad save by default in Italy.
enum class Codifica { Automatica, Utf8, Windows1252 };
// "utf-8", "utf8", "windows-1252", "cp1252" (letter case ignored); false for any other name.
bool CodificaDaNome(QStringView nome, Codifica& codifica);

// Limits on what one file may hold, far above any real question (a long clinical case is a few
// thousand characters): past them the file is refused at the line, before it costs memory.
inline constexpr qsizetype kMassimoRiga = 1 << 20;    // bytes of one line
inline constexpr qsizetype kMassimoTesto = 20000;     // characters of one question or answer text
inline constexpr qsizetype kMassimoQuesito = 1 << 20; // characters of one question as the file has it

// Something said about one line of a file.
struct Reperto {
    qint64 riga = 0; // 1-based; 0 when no line applies
    QString motivo;
};

// One question as a source file gives it, texts plain, line breaks as "\n".
struct QuesitoLetto {
    qint64 riga = 0;          // line where the question begins
    QString argomento;        // topic the file names; empty when it names none
    QString categoria;        // the category as the file writes it, when it has one
    qint64 rigaArgomento = 0; // line that names it
    qint32 difficolta = -1;   // -1 when the file gives none
    qint32 idGazzetta = 0;
    // Texts are plain; kSottolineato / kFineSottolineato stand around underlined words (only the
    // HTML of a GIFT file gives them).
    QString domanda;
    QStringList risposte; // in letter order
    int esatta = 0;       // 1-based letter of the right answer
    QString commento;     // the explanation, plain; empty when the file gives none
    // Images as the file names them, relative to the file, "/" between elements; each one passed
    // ModImmagini::MotivoPercorsoRifiutato.
    QStringList immagini;
};
inline constexpr char16_t kSottolineato = 0xE000;
inline constexpr char16_t kFineSottolineato = 0xE001;

// What a reader made of a file. With an error, nothing of the file may be used.
struct Lettura {
    QList<QuesitoLetto> quesiti;
    QList<Reperto> saltati; // questions out of scope of the bank, each with its line and why
    std::optional<Reperto> errore;
    bool windows1252 = false; // the file was read as Windows-1252
};

// Where a reader hands what it finds, one question at a time in file order, so that reading a
// file costs a few times its longest question whatever its size.
class IVisitatore {
public:
    virtual ~IVisitatore() = default;
    virtual void Quesito(QuesitoLetto&& quesito) = 0;
    // A question out of scope of the bank, with its line and why.
    virtual void Saltato(const Reperto& saltato) = 0;
    // The file is read once more from its start (it proved not to be UTF-8 and is now read as
    // Windows-1252): what was handed over before does not count.
    virtual void DaCapo() {}
};

// How a reading ended. With an error, nothing that was handed over may be used.
struct Scorsa {
    std::optional<Reperto> errore;
    bool windows1252 = false; // read as Windows-1252 because it proved not to be UTF-8
};

// Readers of files, line by line: lines ending in LF, CR LF or a lone CR, a UTF-8 BOM dropped,
// texts NFC-normalised. Control characters (but tabs, taken as blanks), lines and texts beyond the
// limits are errors. A file read automatically is read again from where it started when it proves
// not to be UTF-8, so it must be seekable for that.
Scorsa Scorri(Formato formato, QIODevice& file, Codifica codifica, IVisitatore& visitatore);
// The same, every question kept in the result.
Lettura Leggi(Formato formato, QIODevice& file, Codifica codifica = Codifica::Automatica);
Lettura Leggi(Formato formato, QByteArrayView dati, Codifica codifica = Codifica::Automatica);

// The stored form (Windows-1252, not yet encoded) of a plain text, such that the display gives the
// text back: marks, entities and line breaks that the text means literally are escaped, and its
// line breaks become "<br>". False, with the reason, for a character that Windows-1252 lacks or a
// text that no stored form shows as written (an entity that the display replaces after "&amp;").
bool FormaInBanca(QStringView testo, QByteArray& forma, QString& motivo);

// What the display makes of a plain text, folding what no stored form can keep apart: line breaks
// as CR LF, runs of blanks as one, the ellipsis as three dots, curly double quotes as straight
// ones, blanks at the ends dropped. The display of FormaInBanca's result equals this.
QString FormaMostrata(QStringView testo);

// An encoded text as the programs show it (no lower-case rule), trimmed of blanks.
QString Mostrato(const QByteArray& codificato);

// Options of an import.
struct Opzioni {
    QString argomento; // topic of every question, whatever the file says; empty: the file's
    QList<std::pair<QString, QString>> categorie; // a category of the file -> a topic of the bank
    qint32 difficolta = 0;                        // difficulty of the questions whose file gives none
};

// The read questions made into questions of the bank, with the codes that follow its last one.
// An image of an added question: the file to copy (its path relative to the imported file) and
// the name it takes in the bank's images folder.
struct ImmagineImportata {
    qint64 riga = 0;
    QString percorso;
    QString nome;
};
struct Importazione {
    QList<cQuesitoPtr> quesiti;
    QList<ImmagineImportata> immagini;
    QList<Reperto> saltati;
    QList<Reperto> avvisi;         // questions added with fewer answers than the bank offers
    std::optional<Reperto> errore; // a topic the bank lacks, or none given: nothing may be added
};
// The topics of the bank for a message: "A", "B", ... .
QString ElencoArgomenti(const cDocumento& banca);

// The read questions made one at a time into questions of the bank, in file order, with the codes
// that follow its last one: what an import keeps of a question is only what the caller keeps.
class cPreparazione {
public:
    // An option that names a topic the bank lacks is an error at once (Errore()).
    cPreparazione(const cDocumento& banca, const Opzioni& opzioni);
    // What became of one question: added (quesito, its images, perhaps a warning) or skipped.
    struct Passo {
        cQuesitoPtr quesito; // empty when the question is skipped
        QList<ImmagineImportata> immagini;
        std::optional<Reperto> saltato;
        std::optional<Reperto> avviso; // added with fewer answers than the bank offers
    };
    // False at an error (a topic the bank lacks, or none given): nothing may be added, and no
    // question after it is prepared.
    bool Aggiungi(const QuesitoLetto& letto, Passo& passo);
    const std::optional<Reperto>& Errore() const { return m_errore; }

private:
    bool sconosciuto(qint64 riga, const QString& nome);
    cArgomentoPtr mappato(const QuesitoLetto& letto) const;

    const cDocumento& m_banca;
    const qint32 m_difficolta; // of the questions whose file gives none
    cArgomentoPtr m_tutti;
    QList<std::pair<QString, cArgomentoPtr>> m_mappa; // a category of the file -> a topic
    int m_posti = 0;
    qint32 m_codice = 0; // of the question added last
    std::optional<Reperto> m_errore;
};

// The whole file's questions prepared at once.
Importazione Prepara(const cDocumento& banca, const Lettura& lettura, const Opzioni& opzioni);

// The lines (CR LF) of the bank format: the topics and the answer-slot count of a new bank, and
// the questions.
QByteArray RigheIntestazione(const cArgomenti& argomenti, qint32 numRisposte);
QByteArray RigheQuesiti(const QList<cQuesitoPtr>& quesiti);
// The lines of one question, added to out.
void AccodaQuesito(QByteArray& out, const cQuesito& quesito);
// The bank file with the questions added at its end; the bytes already there stay as they are.
QByteArray Accoda(QByteArray banca, const QList<cQuesitoPtr>& quesiti);

// A question left out of an export, and why.
struct Escluso {
    cQuesitoPtr quesito;
    QString motivo;
};
struct Esportazione {
    QByteArray dati;
    int scritti = 0;
    QList<Escluso> esclusi;
    // What the written questions hold that the format has no place for.
    int spiegazioniTolte = 0; // questions written without their explanation
    int immaginiTolte = 0;    // images left out
};
// The questions in the format, texts as the programs show them. Questions the format cannot hold
// as they are shown (a line break where the format has none, an empty answer between others, no
// right answer) are left out and listed. CSV names each image as the file "immagini/NOME" beside
// it; the caller puts the images there.
Esportazione Esporta(Formato formato, const QList<cQuesitoPtr>& quesiti);

} // namespace ModInterscambio
