// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank check: reports what the programs pass over in silence when they read a bank.

#include "BancaTesto.h"
#include "Comando.h"
#include "OpzioniComando.h"

#include "bank/ModCodepage.h"
#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "bank/ModImmagini.h"
#include "bank/cDocumento.h"
#include "platform/immagini/LetturaImmagine.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <vector>

namespace {

const char kUso[] =
    "Uso: pelmora-bank check BANCA\n"
    "\n"
    "Legge il file della banca come lo leggono i programmi e segnala, con il numero di riga,\n"
    "ciò che essi saltano senza dirlo: etichette sconosciute, testi prima del primo \"QI:\",\n"
    "campi di \"QI:\" non numerici, argomenti non ancora dichiarati, risposte corrette fuori\n"
    "da 1..NR, testi codificati non validi, caratteri di controllo (NUL e simili; tab e a capo\n"
    "no) nei testi e nei nomi degli argomenti; inoltre i quesiti senza argomento e un numero\n"
    "di argomenti diverso da quello dell'edizione; le spiegazioni (\"CM:\") fuori da un quesito\n"
    "e le immagini (\"IM:\") con un nome non ammesso, mancanti nella cartella \"immagini\"\n"
    "accanto alla banca o non decodificabili.\n"
    "Stampa il numero di argomenti e di quesiti. Esce con 0 se non trova nulla, 1 altrimenti.\n";

// One finding: the bank line it belongs to, with 0 meaning the whole file (ErroreFile then prints
// no line number), and its message.
struct Reperto {
    qint64 riga;
    QString motivo;
};

// Where a text holds a control character (a tab or a line break shows as one), for a message;
// empty when it holds none.
QString Controllo(const QString& testo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        // Tab, CR and LF pass; C0 controls below 0x20, DEL and the C1 range up to 0x9F are
        // reported, with a 1-based position in UTF-16 units: "ab" followed by U+0001 gives
        // position 3.
        if ((c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F))
            return QStringLiteral("il carattere di controllo %1 al carattere %2")
                .arg(ModCodepage::DescriviCarattere(testo, i))
                .arg(i + 1);
    }
    return {};
}

// What is wrong with an image of a question: a name that may not be opened, no file of that name
// in the images folder, a file that does not decode. Empty when nothing is.
QString ControllaImmagine(const cDocumento& documento, const QByteArray& nomeInBanca) {
    // The name is checked before any path is built from it, so a refused name never leads to a
    // file being opened.
    const QString nome = ModImmagini::Nome(nomeInBanca);
    const QString rifiuto = ModImmagini::MotivoNomeRifiutato(nome);
    if (!rifiuto.isEmpty())
        return rifiuto;
    // An empty path from PercorsoImmagine is reported as a link leading out of the images folder,
    // which is what the message says.
    const QString file = documento.PercorsoImmagine(nomeInBanca);
    if (file.isEmpty())
        return QStringLiteral("il file dell'immagine è un collegamento che esce dalla cartella \"%1\"")
            .arg(QLatin1String(ModImmagini::Cartella));
    if (!QFileInfo(file).isFile())
        return QStringLiteral("immagine mancante: %1").arg(QDir::toNativeSeparators(file));
    // Decoding is the only way to know the programs could show the file; a null image comes with
    // the decoder's reason.
    const platform::immagini::Esito esito = platform::immagini::Leggi(file);
    return esito.immagine.isNull() ? esito.errore : QString();
}

qint32 Intero(QByteArrayView v, bool* ok) {
    // Blanks around the number are allowed; any other text leaves ok false, and the "NR:" check
    // below then says nothing.
    return v.toByteArray().trimmed().toInt(ok);
}

int Esegui(const QStringList& args) {
    // SoloFile returns no files when any option is given, so an option is reported just like a
    // missing or extra BANCA.
    const QStringList file = OpzioniComando::SoloFile(args);
    if (file.size() != 1) {
        ErroreComando("check", QStringLiteral("serve un argomento, BANCA (vedere --help)"));
        return EsitoErrore;
    }
    const QString banca = file[0];

    std::vector<Reperto> reperti;
    std::vector<qint64> righeQI; // line of the "QI:" that starts the question of code k + 1

    // Own pass over the lines: what the reader accepts without a word but the programs then
    // show wrongly, and where each question starts.
    QHash<QString, qint64> nomi;
    // Prima: no "AM:" seen yet; Dentro: inside the first run of "AM:" lines; Dopo: some other line
    // has ended that run. Example: AM, AM, QI, AM flags only the fourth line.
    enum { Prima, Dentro, Dopo } blocco = Prima;
    const bool letto = BancaTesto::LeggiRighe(banca, [&](QByteArrayView riga, qint64 n) {
        const bool am = riga.startsWith("AM:");
        if (am) {
            if (blocco == Dopo)
                reperti.push_back({n, QStringLiteral("argomento dichiarato dopo il primo blocco di \"AM:\": "
                                                     "la finestra di impostazione non lo elenca")});
            else
                blocco = Dentro;
            const QString nome = ModCodepage::DaCp1252(riga.sliced(3));
            const QString controllo = Controllo(nome);
            if (!controllo.isEmpty())
                reperti.push_back({n, QStringLiteral("il nome dell'argomento ha %1").arg(controllo)});
            // Case folding makes "Diritto" and "DIRITTO" one topic; nomi keeps the line that first
            // declared it, for the duplicate's message, and a late "AM:" is registered there too.
            const QString chiave = nome.toCaseFolded();
            const auto it = nomi.constFind(chiave);
            if (it != nomi.constEnd())
                reperti.push_back(
                    {n, QStringLiteral("argomento già dichiarato alla riga %1: la riga non aggiunge nulla")
                            .arg(it.value())});
            else
                nomi.insert(chiave, n);
            return;
        }
        // Any line that is not "AM:", including an empty or unknown one, closes the first block.
        if (blocco == Dentro)
            blocco = Dopo;
        if (riga.startsWith("QI:")) {
            righeQI.push_back(n);
        } else if (riga.startsWith("NR:")) {
            bool ok = false;
            const qint32 v = Intero(riga.sliced(3), &ok);
            // Only a value that parses and lies outside 1..5 is reported here.
            if (ok && (v < 1 || v > 5))
                reperti.push_back(
                    {n, QStringLiteral("\"NR:\" vale %1: i quesiti hanno da 1 a 5 risposte").arg(v)});
        } else if (BancaTesto::RigaDiTesto(riga)) {
            // A text that fails the encoding check is not decoded as well, so each such line gives
            // a single finding.
            const QString motivo = BancaTesto::ControllaCodifica(riga.sliced(3));
            if (!motivo.isEmpty()) {
                reperti.push_back({n, QStringLiteral("testo codificato non valido: %1").arg(motivo)});
                return;
            }
            const QString controllo = Controllo(ModEncoding::DecodeText(riga.sliced(3)));
            if (!controllo.isEmpty())
                reperti.push_back({n, QStringLiteral("il testo ha %1").arg(controllo)});
        }
    });
    // LeggiRighe has already written why to stderr; no finding is printed for a file that cannot
    // be read.
    if (!letto)
        return EsitoErrore;

    // The programs' own reading, which names every line and field it skips.
    cDocumento documento;
    // The reader reports each skipped line through the callback; those findings join the same list
    // and are sorted with the rest.
    documento.LoadFromText(banca, [&](qint64 riga, const QString& motivo) {
        reperti.push_back({riga, motivo});
    });

    // The number of offered answers is clamped to 0..5: an "NR:" of 7 checks all five answers as
    // offered, one of 0 treats every non-empty answer as hidden.
    const qint32 offerte = qBound(0, documento.NumRisposte(), 5);
    QList<qint32> senzaArgomento;
    for (const cQuesitoPtr& q : documento.Quesiti()) {
        const qsizetype k = qsizetype(q->Codice) - 1;
        const qint64 riga = k >= 0 && k < qsizetype(righeQI.size()) ? righeQI[size_t(k)] : 0;
        if (!q->Argomento)
            senzaArgomento.append(q->Codice);
        if (q->Descrizione.isEmpty())
            reperti.push_back({riga, QStringLiteral("quesito %1 senza testo della domanda").arg(q->Codice)});
        QStringList vuote, nascoste;
        // Example: with offerte 3, an empty R2: is listed among the missing offered answers and a
        // non-empty R4: as never shown.
        for (int s = 1; s <= 5; ++s) {
            const bool vuota = q->Risposta(s).isEmpty();
            if (s <= offerte && vuota)
                vuote.append(QStringLiteral("R%1:").arg(s));
            else if (s > offerte && !vuota)
                nascoste.append(QStringLiteral("R%1:").arg(s));
        }
        if (!vuote.isEmpty())
            reperti.push_back({riga, QStringLiteral("quesito %1: risposte vuote tra le %2 offerte: %3")
                                         .arg(q->Codice)
                                         .arg(offerte)
                                         .arg(vuote.join(QStringLiteral(", ")))});
        if (!nascoste.isEmpty())
            reperti.push_back({riga, QStringLiteral("quesito %1: %2 non viene mai mostrata (NR: %3)")
                                         .arg(q->Codice)
                                         .arg(nascoste.join(QStringLiteral(", ")))
                                         .arg(documento.NumRisposte())});
        for (const QByteArray& immagine : q->Immagini) {
            const QString motivo = ControllaImmagine(documento, immagine);
            if (!motivo.isEmpty())
                reperti.push_back({riga, QStringLiteral("quesito %1: immagine \"%2\": %3")
                                             .arg(q->Codice)
                                             .arg(ModImmagini::Nome(immagine), motivo)});
        }
    }

    // The stable sort keeps findings of one line in the order they were found, so for each line
    // the own pass's reports stay before the reader's, and line-0 findings come first.
    std::stable_sort(reperti.begin(), reperti.end(),
                     [](const Reperto& a, const Reperto& b) { return a.riga < b.riga; });
    for (const Reperto& r : reperti)
        ErroreFile(banca, r.riga, r.motivo);

    int trovati = int(reperti.size());
    if (!senzaArgomento.isEmpty()) {
        QStringList codici;
        // At most 20 codes are listed, then "...", while the count still gives the full number.
        for (qsizetype i = 0; i < senzaArgomento.size() && i < 20; ++i)
            codici.append(QString::number(senzaArgomento[i]));
        if (senzaArgomento.size() > 20)
            codici.append(QStringLiteral("..."));
        ErroreFile(banca, 0,
                   QStringLiteral("%1 quesiti senza argomento (codici %2)")
                       .arg(senzaArgomento.size())
                       .arg(codici.join(QStringLiteral(", "))));
        // All questions without a topic together count as one finding, not one each.
        ++trovati;
    }
    const int argomenti = documento.Argomenti().Count();
    if (argomenti != ModEdizione::NumeroArgomenti) {
        ErroreFile(banca, 0,
                   QStringLiteral("la banca dichiara %1 argomenti, l'edizione ne richiede %2")
                       .arg(argomenti)
                       .arg(ModEdizione::NumeroArgomenti));
        ++trovati;
    }

    Stampa(QStringLiteral("%1: %2 argomenti, %3 quesiti, %4 segnalazioni\n")
               .arg(banca)
               .arg(argomenti)
               .arg(documento.Quesiti().Count())
               .arg(trovati));
    // Any finding from either pass, or either whole-bank check, makes the exit 1.
    return trovati == 0 ? EsitoOk : EsitoTrovato;
}

// Registered with its usage text during static initialization, so "--help" is answered before
// Esegui would run.
const RegistraComando registra{"check", "segnala ciò che i programmi saltano leggendo una banca", kUso,
                               Esegui};

} // namespace
