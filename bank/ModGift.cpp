// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GIFT, the multiple-choice part: "::title::" (optional), the question text, "{", "=right" and
// "~wrong" answers, "####" and the general feedback (the explanation; optional), "}". Whole-line
// comments "//" (their "[tag:...]" give the difficulty and the annulled mark), "$CATEGORY:" lines, the
// escapes \~ \= \# \{ \} \: \\ and \n, the format marks "[plain]", "[moodle]", "[html]" before a text. Other
// kinds of question are recognised and skipped, never read in part.

#include "bank/ModInterscambioFormati.h"
#include "bank/ModNumeri.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace ModInterscambio {

namespace {

// One character of a question block; an escaped one is never a mark of the format.
struct Car {
    QChar c;
    bool escapato = false;
};
using Testo = std::vector<Car>;

Testo Scomponi(const QString& blocco) {
    Testo t;
    t.reserve(size_t(blocco.size()));
    for (qsizetype i = 0; i < blocco.size(); ++i) {
        const QChar c = blocco[i];
        if (c == u'\\' && i + 1 < blocco.size()) {
            const QChar d = blocco[i + 1];
            if (QStringView(u"~=#{}:\\").contains(d)) {
                t.push_back({d, true});
                ++i;
                continue;
            }
            if (d == u'n') {
                t.push_back({QChar(u'\n'), true});
                ++i;
                continue;
            }
        }
        // Any other backslash stands for itself.
        t.push_back({c, c == u'\\'});
    }
    return t;
}

bool Segno(const Testo& t, size_t i, char16_t c) {
    return i < t.size() && !t[i].escapato && t[i].c == c;
}

size_t Trova(const Testo& t, size_t da, size_t a, char16_t c) {
    for (size_t i = da; i < a; ++i)
        if (Segno(t, i, c))
            return i;
    return a;
}

// Plain text of a stretch: the file's own line ends are blanks, an escaped "\n" a line break.
// The file's blanks around it go; escaped line breaks stay, since the display keeps them.
QString Piano(const Testo& t, size_t da, size_t a) {
    a = std::min(a, t.size());
    while (da < a && !t[da].escapato && t[da].c.isSpace())
        ++da;
    while (a > da && !t[a - 1].escapato && t[a - 1].c.isSpace())
        --a;
    QString s;
    for (size_t i = da; i < a; ++i)
        s += !t[i].escapato && t[i].c == u'\n' ? QChar(u' ') : t[i].c;
    return s.trimmed().isEmpty() ? QString() : s;
}

bool Vuoto(const Testo& t, size_t da, size_t a) {
    for (size_t i = da; i < a; ++i)
        if (!t[i].c.isSpace() || t[i].escapato)
            return false;
    return true;
}

// The last element of a category path ("$course$/Top/Name"); "//" is a slash inside a name.
// Empty for a placeholder such as "$course$".
QString UltimoElemento(const QString& percorso) {
    QString elemento;
    for (qsizetype i = 0; i < percorso.size(); ++i) {
        if (percorso[i] == u'/') {
            if (i + 1 < percorso.size() && percorso[i + 1] == u'/') {
                elemento += u'/';
                ++i;
            } else {
                elemento.clear();
            }
        } else {
            elemento += percorso[i];
        }
    }
    elemento = elemento.trimmed();
    if (elemento.size() >= 2 && elemento.startsWith(u'$') && elemento.endsWith(u'$'))
        return QString();
    return elemento;
}

// An answer that begins with a weight such as "%50%" (the format has no escape for it).
bool Peso(const QString& risposta) {
    static const QRegularExpression re(QStringLiteral("^%-?[0-9]+(?:\\.[0-9]+)?%"));
    return re.match(risposta).hasMatch();
}

enum class Esito { Letto, Saltato, Errore };

// The format marks a text may begin with, as Moodle names them (only in lower case).
enum class Marca { Nessuna, Plain, Moodle, Html, Markdown };

// The mark at the start of a plain stretch, dropped from it.
Marca TogliMarca(QString& testo) {
    static const struct {
        QLatin1String nome;
        Marca marca;
    } kMarche[] = {{QLatin1String("[plain]"), Marca::Plain},
                   {QLatin1String("[moodle]"), Marca::Moodle},
                   {QLatin1String("[html]"), Marca::Html},
                   {QLatin1String("[markdown]"), Marca::Markdown}};
    for (const auto& m : kMarche) {
        if (testo.startsWith(m.nome)) {
            testo = Formati::SenzaBordi(QStringView(testo).sliced(m.nome.size()));
            return m.marca;
        }
    }
    return Marca::Nessuna;
}

// The plain text of a stretch written in a format; false, with why, when the bank cannot take it.
bool Converti(QString& testo, Marca marca, QString& motivo) {
    if (marca == Marca::Markdown) {
        motivo = QStringLiteral("testo in formato markdown, che la banca non rappresenta");
        return false;
    }
    if (marca != Marca::Html)
        return true;
    QString piano;
    if (!Formati::DaHtml(testo, piano, motivo))
        return false;
    // White space at the ends that GIFT cannot escape (a non-breaking space) would not come back
    // from an export: it goes, as it goes from a plain text. Line breaks stay, escaped as "\n".
    const auto bordo = [](QChar c) { return c.isSpace() && c != u'\n'; };
    qsizetype da = 0, a = piano.size();
    while (da < a && bordo(piano[da]))
        ++da;
    while (a > da && bordo(piano[a - 1]))
        --a;
    testo = Formati::SenzaBordi(QStringView(piano).sliced(da, a - da));
    return true;
}

// Reads one question block. Saltato and Errore say why in motivo.
Esito LeggiBlocco(const QString& blocco, QuesitoLetto& q, QString& motivo) {
    const Testo t = Scomponi(blocco);
    size_t i = 0;
    while (i < t.size() && !t[i].escapato && t[i].c.isSpace())
        ++i;
    QString titolo;
    if (Segno(t, i, u':') && Segno(t, i + 1, u':')) {
        size_t fine = i + 2;
        while (fine < t.size() && !(Segno(t, fine, u':') && Segno(t, fine + 1, u':')))
            ++fine;
        if (fine >= t.size()) {
            motivo = QStringLiteral("titolo \"::\" non chiuso");
            return Esito::Saltato;
        }
        titolo = Piano(t, i + 2, fine);
        i = fine + 2;
    }
    const size_t apre = Trova(t, i, t.size(), u'{');
    if (apre == t.size()) {
        motivo = QStringLiteral("nessuna risposta tra \"{\" e \"}\": non è una domanda");
        return Esito::Saltato;
    }
    const size_t graffa = Trova(t, apre + 1, t.size(), u'}');
    if (graffa == t.size()) {
        motivo = QStringLiteral("\"{\" senza \"}\"");
        return Esito::Errore;
    }
    if (!Vuoto(t, graffa + 1, t.size())) {
        motivo = QStringLiteral("domanda a completamento (testo dopo le risposte), non a scelta multipla");
        return Esito::Saltato;
    }
    // The general feedback runs from "####" to the brace; the answers end where it begins.
    size_t chiude = graffa;
    for (size_t p = apre + 1; p + 3 < graffa; ++p) {
        if (Segno(t, p, u'#') && Segno(t, p + 1, u'#') && Segno(t, p + 2, u'#') && Segno(t, p + 3, u'#')) {
            chiude = p;
            break;
        }
    }
    QString commento = Piano(t, std::min(chiude + 4, graffa), graffa);

    // The kind of question, from what stands between the braces.
    const QString tutto = Piano(t, apre + 1, chiude);
    const size_t primoCancelletto = Trova(t, apre + 1, chiude, u'#');
    const QString primaDelCommento = Piano(t, apre + 1, primoCancelletto).toUpper();
    if (tutto.isEmpty()) {
        motivo = QStringLiteral("domanda aperta, non a scelta multipla");
        return Esito::Saltato;
    }
    if (primaDelCommento.isEmpty()) {
        motivo = QStringLiteral("domanda numerica, non a scelta multipla");
        return Esito::Saltato;
    }
    if (primaDelCommento == u"T" || primaDelCommento == u"F" || primaDelCommento == u"TRUE" ||
        primaDelCommento == u"FALSE") {
        motivo = QStringLiteral("domanda vero/falso, non a scelta multipla");
        return Esito::Saltato;
    }
    // The answers: each from its "=" or "~" to the next one; its feedback after "#" is dropped.
    struct Risposta {
        bool esatta;
        size_t da, a;
    };
    std::vector<Risposta> risposte;
    size_t k = apre + 1;
    while (k < chiude && !Segno(t, k, u'=') && !Segno(t, k, u'~'))
        ++k;
    if (!Vuoto(t, apre + 1, k)) {
        // "{One}": an answer to type in, which Moodle takes as a short answer.
        motivo = QStringLiteral("domanda a risposta breve (testo prima della prima risposta \"=\" o \"~\"), "
                                "non a scelta multipla");
        return Esito::Saltato;
    }
    while (k < chiude) {
        size_t fine = k + 1;
        while (fine < chiude && !Segno(t, fine, u'=') && !Segno(t, fine, u'~'))
            ++fine;
        risposte.push_back({Segno(t, k, u'='), k + 1, Trova(t, k + 1, fine, u'#')});
        k = fine;
    }
    int giuste = 0;
    for (const Risposta& r : risposte) {
        giuste += r.esatta ? 1 : 0;
        if (Peso(Piano(t, r.da, r.a))) {
            motivo = QStringLiteral("risposte con peso in percentuale, non a scelta multipla semplice");
            return Esito::Saltato;
        }
    }
    if (giuste == 0) {
        motivo = QStringLiteral("nessuna risposta esatta \"=\"");
        return Esito::Saltato;
    }
    if (giuste == int(risposte.size())) {
        // Without a wrong answer "~" it is a short answer, or a matching when pairs are given.
        bool coppie = false;
        for (size_t p = apre + 1; p + 1 < chiude && !coppie; ++p)
            coppie = Segno(t, p, u'-') && Segno(t, p + 1, u'>');
        motivo = coppie ? QStringLiteral("domanda di abbinamento, non a scelta multipla")
                        : QStringLiteral("domanda a risposta breve, non a scelta multipla");
        return Esito::Saltato;
    }
    if (giuste > 1) {
        motivo = QStringLiteral("più di una risposta esatta \"=\"");
        return Esito::Saltato;
    }
    if (risposte.size() > 5) {
        motivo = QStringLiteral("%1 risposte, al massimo 5").arg(risposte.size());
        return Esito::Saltato;
    }

    // The question's format mark, which its answers follow unless they carry their own.
    q.domanda = Piano(t, i, apre);
    const Marca marca = TogliMarca(q.domanda);
    if (q.domanda.isEmpty()) {
        motivo = QStringLiteral("domanda senza testo");
        return Esito::Errore;
    }
    if (!Converti(q.domanda, marca, motivo)) {
        motivo = QStringLiteral("domanda: ") + motivo;
        return Esito::Saltato;
    }
    if (q.domanda.isEmpty()) {
        motivo = QStringLiteral("domanda senza testo");
        return Esito::Saltato;
    }
    for (size_t r = 0; r < risposte.size(); ++r) {
        QString testo = Piano(t, risposte[r].da, risposte[r].a);
        const Marca propria = TogliMarca(testo);
        const QString lettera = Formati::Lettera(int(r) + 1);
        if (testo.isEmpty()) {
            motivo = QStringLiteral("risposta %1 vuota").arg(lettera);
            return Esito::Errore;
        }
        if (!Converti(testo, propria == Marca::Nessuna ? marca : propria, motivo)) {
            motivo = QStringLiteral("risposta %1: %2").arg(lettera, motivo);
            return Esito::Saltato;
        }
        if (testo.isEmpty()) {
            motivo = QStringLiteral("risposta %1 senza testo").arg(lettera);
            return Esito::Saltato;
        }
        q.risposte.append(testo);
        if (risposte[r].esatta)
            q.esatta = int(r) + 1;
    }
    // Moodle gives the general feedback the format of the question unless it names its own.
    const Marca propria = TogliMarca(commento);
    if (!Converti(commento, propria == Marca::Nessuna ? marca : propria, motivo)) {
        motivo = QStringLiteral("spiegazione: ") + motivo;
        return Esito::Saltato;
    }
    q.commento = commento;
    qint32 numero = 0;
    if (!titolo.isEmpty() && ModNumeri::LeggiIntero32(titolo.toUtf8(), numero) == 0)
        q.idGazzetta = numero;
    return Esito::Letto;
}

// The tags that carry the difficulty and the annulled mark, as the export writes them.
const QLatin1String kEtichettaAnnullato("annullato");
const QLatin1String kEtichettaDifficolta("difficolta-");

// The difficulty a comment line gives with its "[tag:...]", or -1.
qint32 DifficoltaDaCommento(const QString& riga) {
    static const QRegularExpression re(QStringLiteral("\\[tag:([^\\]]*)\\]"));
    qint32 difficolta = -1;
    for (const QRegularExpressionMatch& m : re.globalMatch(riga)) {
        const QString etichetta = m.captured(1).trimmed();
        if (etichetta.compare(kEtichettaAnnullato, Qt::CaseInsensitive) == 0)
            return 9;
        if (etichetta.startsWith(kEtichettaDifficolta, Qt::CaseInsensitive)) {
            const QString n = etichetta.mid(kEtichettaDifficolta.size());
            if (n == u"1" || n == u"2" || n == u"3")
                difficolta = n.toInt();
        }
    }
    return difficolta;
}

QString Escapa(const QString& testo) {
    QString out;
    out.reserve(testo.size() + 8);
    for (const QChar c : testo) {
        if (QStringView(u"~=#{}:\\").contains(c))
            out += u'\\';
        out += c;
    }
    return Formati::ACapo(std::move(out), QLatin1String("\\n"));
}

} // namespace

namespace Formati {

std::optional<Reperto> LeggiGift(cRighe& righe, IVisitatore& visitatore) {
    std::optional<Reperto> errore;
    QString argomento, categoria;
    qint64 rigaArgomento = 0;
    QString blocco;
    qint64 inizio = 0;
    qint32 difficolta = -1; // from the comments of the block
    auto chiudi = [&]() -> bool {
        const qint32 daCommenti = difficolta;
        difficolta = -1;
        if (inizio == 0)
            return true;
        QuesitoLetto q;
        q.riga = inizio;
        q.argomento = argomento;
        q.categoria = categoria;
        q.rigaArgomento = rigaArgomento;
        q.difficolta = daCommenti;
        QString motivo;
        switch (LeggiBlocco(blocco, q, motivo)) {
        case Esito::Letto:
            visitatore.Quesito(std::move(q));
            break;
        case Esito::Saltato:
            visitatore.Saltato({inizio, motivo});
            break;
        case Esito::Errore:
            errore = Formati::Errore(inizio, motivo);
            return false;
        }
        blocco.clear();
        inizio = 0;
        return true;
    };

    QString riga;
    while (righe.Prossima(riga)) {
        // Runs of empty lines cost next to nothing, however many a file holds.
        if (riga.isEmpty() && inizio == 0) {
            difficolta = -1;
            continue;
        }
        const QStringView pulita = QStringView(riga).trimmed();
        if (pulita.startsWith(QLatin1String("//"))) {
            const qint32 d = DifficoltaDaCommento(riga);
            if (d >= 0)
                difficolta = d;
            continue;
        }
        if (pulita.isEmpty()) {
            if (!chiudi())
                return errore;
            continue;
        }
        if (pulita.startsWith(QLatin1String("$CATEGORY:"), Qt::CaseInsensitive)) {
            if (!chiudi())
                return errore;
            categoria = pulita.sliced(10).trimmed().toString();
            argomento = UltimoElemento(categoria);
            rigaArgomento = righe.Numero();
            continue;
        }
        if (inizio == 0)
            inizio = righe.Numero();
        else
            blocco += u'\n';
        blocco += riga;
        if (blocco.size() > kMassimoQuesito)
            return Formati::Errore(inizio,
                                   QStringLiteral("quesito di oltre %1 caratteri").arg(kMassimoQuesito));
    }
    if (righe.Errore())
        return righe.Errore();
    chiudi();
    return errore;
}

Esportazione ScriviGift(const QList<cQuesitoPtr>& quesiti) {
    bool primo = true;
    QString categoria;
    return Scrivi(quesiti, QString(), [&](const cQuesito& q, const Mostrata& m, QString& motivo) {
        for (int k = 0; k < m.risposte.size(); ++k)
            if (Peso(m.risposte[k])) {
                motivo =
                    QStringLiteral("la risposta %1 comincia come un peso in percentuale").arg(Lettera(k + 1));
                return QString();
            }
        QString out;
        const QString argomento = q.Argomento ? q.Argomento->Descrizione : QString();
        if (primo || argomento != categoria) {
            QString percorso = argomento;
            out += QStringLiteral("$CATEGORY: ") + percorso.replace(u'/', QLatin1String("//")) +
                   QStringLiteral("\n\n");
            categoria = argomento;
            primo = false;
        }
        // Moodle reads the tags of a comment in the block as the question's tags: the difficulty
        // and the annulled mark keep their meaning there, and this reader takes them back.
        if (q.Difficolta == 9)
            out += QStringLiteral("// [tag:%1]\n").arg(kEtichettaAnnullato);
        else if (q.Difficolta >= 1 && q.Difficolta <= 3)
            out += QStringLiteral("// [tag:%1%2]\n").arg(kEtichettaDifficolta).arg(q.Difficolta);
        // The title carries the gazette number. Texts are as the programs show them: "[plain]"
        // tells Moodle so when a "<" or "&" would otherwise be read as HTML, or when a text
        // begins like a format mark.
        bool letterale = m.domanda.startsWith(u'[') || m.domanda.contains(u'<') || m.domanda.contains(u'&');
        const QStringList altri = QStringList(m.risposte) << m.commento;
        for (const QString& t : altri)
            letterale = letterale || t.contains(u'<') || t.contains(u'&');
        const QString marca = letterale ? QStringLiteral("[plain]") : QStringLiteral("[moodle]");
        out += QStringLiteral("::%1:: ").arg(q.IDGazzetta);
        if (letterale)
            out += marca;
        out += Escapa(m.domanda) + QStringLiteral(" {\n");
        for (int k = 0; k < m.risposte.size(); ++k)
            out += (k + 1 == m.esatta ? u'=' : u'~') + (m.risposte[k].startsWith(u'[') ? marca : QString()) +
                   Escapa(m.risposte[k]) + u'\n';
        if (!m.commento.isEmpty())
            out += QStringLiteral("####") + (m.commento.startsWith(u'[') ? marca : QString()) +
                   Escapa(m.commento) + u'\n';
        return out + QStringLiteral("}\n\n");
    });
}

} // namespace Formati

} // namespace ModInterscambio
