// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CSV with quotes as RFC 4180 has them, one question a row under the header
// argomento;numero;difficolta;domanda;A;B;C;D;E;esatta, and optionally commento (the explanation)
// and immagine (the images, one path a line, relative to the file). The separator, ";" (what
// Italian spreadsheets write), "," or a tab, is the one the header uses, or the one Excel names on
// its "sep=" first line.

#include "bank/ModImmagini.h"
#include "bank/ModInterscambioFormati.h"
#include "bank/ModNumeri.h"

#include <array>

namespace ModInterscambio {

namespace {

// The columns up to Esatta are needed; those after it may be missing.
enum Colonna {
    Argomento,
    Numero,
    Difficolta,
    Domanda,
    A,
    B,
    C,
    D,
    E,
    Esatta,
    Commento,
    Immagine,
    NumeroColonne
};

const std::array<const char16_t*, NumeroColonne> kIntestazione = {
    u"argomento", u"numero", u"difficolta", u"domanda", u"A",        u"B",
    u"C",         u"D",      u"E",          u"esatta",  u"commento", u"immagine"};

int ColonnaDi(QString nome) {
    nome = nome.trimmed();
    if (nome.compare(u"difficoltà", Qt::CaseInsensitive) == 0)
        return Difficolta;
    for (int c = 0; c < NumeroColonne; ++c)
        if (nome.compare(QStringView(kIntestazione[size_t(c)]), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

struct Record {
    qint64 riga = 0;
    QStringList campi;
};

// Reads the record that begins with the line riga: a quoted field may hold separators, quotes
// written twice and line ends (kept as "\n"), taking the lines it needs.
bool LeggiRecord(ModInterscambio::Formati::cRighe& righe, QString riga, QChar separatore, Record& r,
                 std::optional<Reperto>& errore) {
    r.riga = righe.Numero();
    r.campi.clear();
    qsizetype pos = 0;
    qsizetype lunghezza = riga.size();
    for (;;) {
        QString campo;
        if (pos < riga.size() && riga[pos] == u'"') {
            const qint64 inizio = righe.Numero();
            ++pos;
            for (;;) {
                const qsizetype virgolette = riga.indexOf(u'"', pos);
                if (virgolette < 0) {
                    campo += QStringView(riga).sliced(pos);
                    campo += u'\n';
                    if (!righe.Prossima(riga)) {
                        errore = righe.Errore()
                                     ? *righe.Errore()
                                     : Reperto{inizio, QStringLiteral("virgolette aperte e mai chiuse")};
                        return false;
                    }
                    lunghezza += riga.size();
                    if (lunghezza > kMassimoQuesito) {
                        errore = Reperto{
                            r.riga,
                            QStringLiteral("riga del foglio di oltre %1 caratteri").arg(kMassimoQuesito)};
                        return false;
                    }
                    pos = 0;
                    continue;
                }
                campo += QStringView(riga).sliced(pos, virgolette - pos);
                pos = virgolette + 1;
                if (pos < riga.size() && riga[pos] == u'"') {
                    campo += u'"';
                    ++pos;
                    continue;
                }
                break;
            }
            if (pos < riga.size() && riga[pos] != separatore) {
                errore = Reperto{righe.Numero(),
                                 QStringLiteral("dopo le virgolette di chiusura serve il separatore \"%1\"")
                                     .arg(separatore == u'\t' ? QStringLiteral("tab") : QString(separatore))};
                return false;
            }
        } else {
            qsizetype fine = riga.indexOf(separatore, pos);
            if (fine < 0)
                fine = riga.size();
            campo = riga.mid(pos, fine - pos);
            pos = fine;
        }
        r.campi.append(campo);
        if (pos < riga.size()) {
            ++pos; // the separator
            continue;
        }
        return true;
    }
}

} // namespace

namespace Formati {

std::optional<Reperto> LeggiCsv(cRighe& righe, IVisitatore& visitatore) {
    using Formati::Errore;
    // The header is the first line that is not blank, after Excel's "sep=;" when there is one;
    // it tells the separator unless that line did.
    QString riga;
    bool trovata = false;
    QChar separatore;
    while (!trovata && righe.Prossima(riga)) {
        const QString pulita = riga.trimmed();
        if (pulita.isEmpty())
            continue;
        if (separatore.isNull() && pulita.size() == 5 &&
            pulita.startsWith(QLatin1String("sep="), Qt::CaseInsensitive)) {
            separatore = pulita[4];
            continue;
        }
        trovata = true;
    }
    if (righe.Errore())
        return righe.Errore();
    if (!trovata)
        return Errore(1, QStringLiteral("manca l'intestazione"));
    if (separatore.isNull())
        separatore = riga.contains(u';')                            ? QChar(u';')
                     : riga.contains(u',') || !riga.contains(u'\t') ? QChar(u',')
                                                                    : QChar(u'\t');
    Record intestazioneRecord;
    std::optional<Reperto> errore;
    if (!LeggiRecord(righe, riga, separatore, intestazioneRecord, errore))
        return errore;
    const QStringList& intestazione = intestazioneRecord.campi;
    const qint64 rigaIntestazione = intestazioneRecord.riga;
    std::array<qsizetype, NumeroColonne> posizione;
    posizione.fill(-1);
    for (qsizetype k = 0; k < intestazione.size(); ++k) {
        // Spreadsheets leave unnamed empty columns after the last one used: they are passed over.
        if (intestazione[k].trimmed().isEmpty())
            continue;
        const int c = ColonnaDi(intestazione[k]);
        if (c < 0)
            return Errore(
                rigaIntestazione,
                QStringLiteral("colonna sconosciuta \"%1\" nell'intestazione").arg(intestazione[k]));
        if (posizione[size_t(c)] >= 0)
            return Errore(
                rigaIntestazione,
                QStringLiteral("colonna \"%1\" ripetuta").arg(QStringView(kIntestazione[size_t(c)])));
        posizione[size_t(c)] = k;
    }
    for (int c = 0; c <= Esatta; ++c)
        if (posizione[size_t(c)] < 0)
            return Errore(rigaIntestazione,
                          QStringLiteral("manca la colonna \"%1\" nell'intestazione (servono %2)")
                              .arg(QStringView(kIntestazione[size_t(c)]),
                                   QStringLiteral("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta")));

    Record rec;
    while (righe.Prossima(riga)) {
        if (!LeggiRecord(righe, riga, separatore, rec, errore))
            return errore;
        bool vuoto = true;
        for (const QString& campo : rec.campi)
            vuoto = vuoto && campo.trimmed().isEmpty();
        if (vuoto)
            continue; // blank lines and the empty rows spreadsheets leave
        if (rec.campi.size() != intestazione.size())
            return Errore(
                rec.riga,
                QStringLiteral("%1 campi invece di %2").arg(rec.campi.size()).arg(intestazione.size()));
        auto campo = [&](int c) {
            return posizione[size_t(c)] < 0 ? QString()
                                            : Formati::SenzaBordi(rec.campi[posizione[size_t(c)]]);
        };

        QuesitoLetto q;
        q.riga = rec.riga;
        q.argomento = campo(Argomento);
        q.rigaArgomento = rec.riga;
        if (!campo(Numero).isEmpty() && ModNumeri::LeggiIntero32(campo(Numero).toUtf8(), q.idGazzetta) != 0)
            return Errore(rec.riga, QStringLiteral("numero \"%1\" non valido").arg(campo(Numero)));
        if (!campo(Difficolta).isEmpty()) {
            const int codice = ModNumeri::LeggiIntero32(campo(Difficolta).toUtf8(), q.difficolta);
            // 0 is what the bank stores for "not rated"; empty takes --difficulty.
            if (codice != 0 || (!(q.difficolta >= 0 && q.difficolta <= 3) && q.difficolta != 9))
                return Errore(rec.riga,
                              QStringLiteral("difficoltà \"%1\" non valida: 1, 2, 3, 9 (annullato), "
                                             "0 (non valutato) o vuota")
                                  .arg(campo(Difficolta)));
        }
        q.domanda = campo(Domanda);
        if (q.domanda.isEmpty())
            return Errore(rec.riga, QStringLiteral("domanda vuota"));
        for (int c = A; c <= E; ++c)
            q.risposte.append(campo(c));
        while (!q.risposte.isEmpty() && q.risposte.back().isEmpty())
            q.risposte.removeLast();
        for (int k = 0; k < q.risposte.size(); ++k)
            if (q.risposte[k].isEmpty())
                return Errore(
                    rec.riga,
                    QStringLiteral("risposta %1 vuota tra risposte piene").arg(Formati::Lettera(k + 1)));
        if (q.risposte.size() < 2)
            return Errore(rec.riga, QStringLiteral("servono almeno due risposte"));
        q.esatta = Formati::Slot(campo(Esatta));
        if (q.esatta < 1 || q.esatta > q.risposte.size())
            return Errore(rec.riga, QStringLiteral("esatta \"%1\" non è la lettera di una risposta (A-%2)")
                                        .arg(campo(Esatta), Formati::Lettera(int(q.risposte.size()))));
        q.commento = campo(Commento);
        // One image a line of the cell; the path must stay inside the file's folder.
        const QStringList immagini = campo(Immagine).split(u'\n');
        for (const QString& immagine : immagini) {
            const QString percorso = immagine.trimmed();
            if (percorso.isEmpty())
                continue;
            const QString motivo = ModImmagini::MotivoPercorsoRifiutato(percorso);
            if (!motivo.isEmpty())
                return Errore(rec.riga, QStringLiteral("immagine \"%1\": %2").arg(percorso, motivo));
            q.immagini.append(QString(percorso).replace(u'\\', u'/'));
        }
        visitatore.Quesito(std::move(q));
    }
    if (righe.Errore())
        return righe.Errore();
    return std::nullopt;
}

namespace {
QString Campo(QString testo) {
    testo = ACapo(std::move(testo), QLatin1String("\n"));
    if (testo.contains(u';') || testo.contains(u'"') || testo.contains(u'\n') ||
        (!testo.isEmpty() && (testo.front().isSpace() || testo.back().isSpace())))
        return u'"' + testo.replace(u'"', QLatin1String("\"\"")) + u'"';
    return testo;
}
} // namespace

Esportazione ScriviCsv(const QList<cQuesitoPtr>& quesiti) {
    // The columns of explanations and images only when some question has one: the files of a
    // bank without them stay as they always were.
    bool estese = false;
    for (const cQuesitoPtr& q : quesiti)
        estese = estese || !q->Commento.isEmpty() || !q->Immagini.isEmpty();
    // With the BOM a spreadsheet reads the file as UTF-8 and shows the accents right.
    const QString intestazione =
        QStringLiteral("\uFEFFargomento;numero;difficolta;domanda;A;B;C;D;E;esatta") +
        (estese ? QStringLiteral(";commento;immagine\r\n") : QStringLiteral("\r\n"));
    return Scrivi(quesiti, intestazione, [estese](const cQuesito& q, const Mostrata& m, QString& motivo) {
        // A name no reader would follow is not written as a path.
        for (const QByteArray& nome : q.Immagini) {
            const QString perche = ModImmagini::MotivoNomeRifiutato(ModImmagini::Nome(nome));
            if (!perche.isEmpty()) {
                motivo = QStringLiteral("immagine \"%1\": %2").arg(ModImmagini::Nome(nome), perche);
                return QString();
            }
        }
        QStringList campi;
        campi << Campo(q.Argomento ? q.Argomento->Descrizione : QString()) << QString::number(q.IDGazzetta);
        // Values other than these mean "not rated" to the programs.
        const bool valutata = (q.Difficolta >= 1 && q.Difficolta <= 3) || q.Difficolta == 9;
        campi << (valutata ? QString::number(q.Difficolta) : QString()) << Campo(m.domanda);
        for (int k = 0; k < 5; ++k)
            campi << (k < m.risposte.size() ? Campo(m.risposte[k]) : QString());
        campi << Lettera(m.esatta);
        if (estese) {
            QStringList immagini;
            for (const QByteArray& nome : q.Immagini)
                immagini << QString::fromLatin1(ModImmagini::Cartella) + u'/' + ModImmagini::Nome(nome);
            campi << Campo(m.commento) << Campo(immagini.join(u'\n'));
        }
        return campi.join(u';') + QStringLiteral("\r\n");
    });
}

} // namespace Formati

} // namespace ModInterscambio
