// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModInterscambio.h"

#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/ModImmagini.h"
#include "bank/ModInterscambioFormati.h"

#include <QBuffer>
#include <QIODevice>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace ModInterscambio {

namespace {

// Any control character but the tab; the C1 ones come from bytes Windows-1252 leaves undefined.
bool Controllo(char16_t c) {
    // 0x7F to 0x9F covers DEL and the C1 range in one test; the tab is the only control character
    // let through.
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

// The match ignores case, so "<U>" counts as "<u>"; i must not exceed the text's length.
bool IniziaCon(QStringView testo, qsizetype i, QStringView parola) {
    return testo.sliced(i).startsWith(parola, Qt::CaseInsensitive);
}

// Position in the display's entity table of the entity that begins at i, or -1.
int EntitaA(QStringView testo, qsizetype i) {
    // The table is scanned in its own order and the first entry that matches wins; each call is a
    // linear scan.
    const auto entita = ModEncoding::Entita();
    for (size_t k = 0; k < entita.size(); ++k)
        if (IniziaCon(testo, i, QStringView(entita[k].da)))
            return int(k);
    return -1;
}

// The index of "&amp;" in the entity table, computed on the first call and kept in a
// function-local static.
int PosizioneAmp() {
    static const int posizione = EntitaA(u"&amp;", 0);
    return posizione;
}

// Why a text cannot be shown as written once every "&" and mark is escaped: an entity that the
// display replaces after "&amp;", so that the "&" it gives back starts the entity again.
QString PercheNonMostrabile(QStringView testo) {
    // Only entities placed after "&amp;" in the table are reported, and the first one found in the
    // text gives the message; when none is found the generic reason is returned.
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const int k = testo[i] == u'&' ? EntitaA(testo, i) : -1;
        if (k > PosizioneAmp()) {
            const auto& e = ModEncoding::Entita()[size_t(k)];
            return QStringLiteral("\"%1\" verrebbe sempre mostrato come \"%2\"")
                .arg(testo.sliced(i, QStringView(e.da).size()), QStringView(e.a));
        }
    }
    return QStringLiteral("il testo non può essere mostrato come è scritto");
}

} // namespace

// Names match without regard to case, so "GIFT" gives Formato::Gift; on no match formato is left
// as it was.
bool FormatoDaNome(QStringView nome, Formato& formato) {
    static const struct {
        const char16_t* nome;
        Formato formato;
    } kFormati[] = {{u"aiken", Formato::Aiken}, {u"gift", Formato::Gift}, {u"csv", Formato::Csv}};
    for (const auto& f : kFormati) {
        if (nome.compare(QStringView(f.nome), Qt::CaseInsensitive) == 0) {
            formato = f.formato;
            return true;
        }
    }
    return false;
}

// Each encoding has two accepted spellings; Codifica::Automatica has no name here, so it cannot be
// chosen this way.
bool CodificaDaNome(QStringView nome, Codifica& codifica) {
    static const struct {
        const char16_t* nome;
        Codifica codifica;
    } kCodifiche[] = {{u"utf-8", Codifica::Utf8},
                      {u"utf8", Codifica::Utf8},
                      {u"windows-1252", Codifica::Windows1252},
                      {u"cp1252", Codifica::Windows1252}};
    for (const auto& c : kCodifiche) {
        if (nome.compare(QStringView(c.nome), Qt::CaseInsensitive) == 0) {
            codifica = c.codifica;
            return true;
        }
    }
    return false;
}

namespace {

// Refuses a text past the limit (no question anyone wrote: the file is refused, not cut) and
// passes the rest on. An error of the reader found later in the file is said first, as it would
// be of a file read whole.
class cLimiteTesti : public IVisitatore {
public:
    explicit cLimiteTesti(IVisitatore& avanti) : m_avanti(avanti) {}
    // Length is in UTF-16 units and is taken as the longest of the question, the comment and every
    // answer; once an error is recorded, later questions no longer reach the next visitor.
    void Quesito(QuesitoLetto&& q) override {
        if (m_errore)
            return;
        qsizetype lunghezza = std::max(q.domanda.size(), q.commento.size());
        for (const QString& r : q.risposte)
            lunghezza = std::max(lunghezza, r.size());
        if (lunghezza > kMassimoTesto) {
            m_errore = Reperto{q.riga, QStringLiteral("un testo del quesito ha %1 caratteri, al massimo %2")
                                           .arg(lunghezza)
                                           .arg(kMassimoTesto)};
            return;
        }
        m_avanti.Quesito(std::move(q));
    }
    // Skipped reports are dropped too after the error, so the next visitor sees nothing past the
    // refused question.
    void Saltato(const Reperto& r) override {
        if (!m_errore)
            m_avanti.Saltato(r);
    }
    // A second pass (the Windows-1252 retry in Scorri) starts with no error left over from the
    // first.
    void DaCapo() override {
        m_errore.reset();
        m_avanti.DaCapo();
    }
    const std::optional<Reperto>& Errore() const { return m_errore; }

private:
    IVisitatore& m_avanti;
    std::optional<Reperto> m_errore;
};

// The reader is wrapped in cLimiteTesti so that every format gets the same length limit.
std::optional<Reperto> LeggiRighe(Formato formato, Formati::cRighe& righe, IVisitatore& visitatore) {
    cLimiteTesti limite(visitatore);
    std::optional<Reperto> errore;
    switch (formato) {
    case Formato::Aiken:
        errore = Formati::LeggiAiken(righe, limite);
        break;
    case Formato::Gift:
        errore = Formati::LeggiGift(righe, limite);
        break;
    case Formato::Csv:
        errore = Formati::LeggiCsv(righe, limite);
        break;
    }
    // The reader's own error takes precedence over the limit's, even when it lies later in the
    // file.
    return errore ? errore : limite.Errore();
}

// Keeps every question of a file, for a caller that wants them all at once.
class cRaccolta : public IVisitatore {
public:
    void Quesito(QuesitoLetto&& q) override { lettura.quesiti.append(std::move(q)); }
    void Saltato(const Reperto& r) override { lettura.saltati.append(r); }
    // Drops everything a first pass collected when the file is read again.
    void DaCapo() override { lettura = Lettura{}; }
    Lettura lettura;
};

} // namespace

// With Automatica the file is first read as UTF-8; it is read again as Windows-1252 only when that
// pass saw invalid UTF-8 and the device could seek back to where reading began. In every other
// case the first result is final.
Scorsa Scorri(Formato formato, QIODevice& file, Codifica codifica, IVisitatore& visitatore) {
    const qint64 inizio = file.pos();
    Scorsa esito;
    {
        Formati::cRighe righe(file, codifica == Codifica::Windows1252);
        esito.errore = LeggiRighe(formato, righe, visitatore);
        // The enclosing block destroys the first reader before the second one starts on the same
        // device.
        if (codifica != Codifica::Automatica || !righe.NonUtf8() || !file.seek(inizio))
            return esito;
    }
    // The visitor has already received questions from the failed pass and must discard them before
    // the second pass.
    visitatore.DaCapo();
    Formati::cRighe righe1252(file, true);
    esito.errore = LeggiRighe(formato, righe1252, visitatore);
    esito.windows1252 = true;
    return esito;
}

// On an error the collected questions are dropped, and only the error and the encoding flag are
// returned.
Lettura Leggi(Formato formato, QIODevice& file, Codifica codifica) {
    cRaccolta raccolta;
    const Scorsa scorsa = Scorri(formato, file, codifica, raccolta);
    if (scorsa.errore) {
        Lettura errore;
        errore.errore = scorsa.errore;
        errore.windows1252 = scorsa.windows1252;
        return errore;
    }
    raccolta.lettura.windows1252 = scorsa.windows1252;
    return std::move(raccolta.lettura);
}

Lettura Leggi(Formato formato, QByteArrayView dati, Codifica codifica) {
    // fromRawData wraps the caller's bytes without copying them; they stay alive because the
    // buffer is used only within this call.
    QByteArray copia = QByteArray::fromRawData(dati.data(), dati.size());
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    return Leggi(formato, buffer, codifica);
}

// Gives the text as the display would show it: line ends become "\r\n", tabs become blanks, the
// ellipsis becomes "...", curly double quotes become '"', the underline marks become "<<" and
// ">>", and runs of blanks shrink to one. For example "a\t\tb…" gives "a b...".
QString FormaMostrata(QStringView testo) {
    QString t;
    t.reserve(testo.size());
    for (QChar c : Formati::ACapo(testo.toString(), QLatin1String("\r\n"))) {
        if (c == u'\t')
            c = u' ';
        if (c == QChar(0x2026)) {
            t += QLatin1String("...");
        } else if (c == QChar(0x201C) || c == QChar(0x201D)) {
            t += u'"';
        } else if (c == QChar(kSottolineato)) {
            t += QLatin1String("<<");
        } else if (c == QChar(kFineSottolineato)) {
            t += QLatin1String(">>");
        } else if (c != u' ' || t.isEmpty() || t.back() != u' ') {
            t += c;
        }
    }
    return ModEncoding::SenzaSpaziEsterni(t);
}

// Works in three steps: it refuses any character with no Windows-1252 byte (except the two marks),
// escapes what the display would otherwise read as markup, then checks the escaped text by
// rendering it. forma is written only on success.
bool FormaInBanca(QStringView testo, QByteArray& forma, QString& motivo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        if (ModCodepage::Byte(c) < 0 && c != kSottolineato && c != kFineSottolineato) {
            motivo = QStringLiteral("il carattere %1 non esiste in Windows-1252")
                         .arg(ModCodepage::DescriviCarattere(testo, i));
            return false;
        }
    }
    QString p;
    p.reserve(testo.size() + 16);
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // An "&" is escaped only where an entity begins: "R&D" stays as written, while "&amp;"
        // becomes "&amp;amp;".
        if (c == u'&' && EntitaA(testo, i) >= 0) {
            // Shown as "&" and then the rest of the text as written.
            p += QLatin1String("&amp;");
        } else if (c == u'<' && (IniziaCon(testo, i, u"<u>") || IniziaCon(testo, i, u"</u>") ||
                                 IniziaCon(testo, i, u"<br>"))) {
            // The display turns "&lt;" into "<" after it has looked for the marks.
            p += QLatin1String("&lt;");
        } else if (c == QChar(kSottolineato)) {
            p += QLatin1String("<u>");
        } else if (c == QChar(kFineSottolineato)) {
            p += QLatin1String("</u>");
        } else {
            // A tab is a blank, as in the files that hold it.
            p += c == u'\t' ? QChar(u' ') : c;
        }
    }
    // Line ends are turned into "<br>" after the escaping loop, so the tags added here are not
    // escaped again.
    p = Formati::ACapo(std::move(p), QLatin1String("<br>"));
    // The display rules interact; the escaped text is checked against them rather than trusted.
    if (ModEncoding::SenzaSpaziEsterni(ModEncoding::VisualText(p, false)) != FormaMostrata(testo)) {
        motivo = PercheNonMostrabile(testo);
        return false;
    }
    forma = ModCodepage::ACp1252(p);
    return true;
}

// Decodes the bank's bytes and renders them with the same display rules that FormaInBanca checks
// against.
QString Mostrato(const QByteArray& codificato) {
    return ModEncoding::SenzaSpaziEsterni(
        ModEncoding::VisualText(ModEncoding::DecodeText(codificato), false));
}

// Gives the list used in error messages: each description in quotes, separated by ", ".
QString ElencoArgomenti(const cDocumento& banca) {
    QStringList nomi;
    for (const cArgomentoPtr& a : banca.Argomenti())
        nomi << QStringLiteral("\"%1\"").arg(a->Descrizione);
    return nomi.join(QStringLiteral(", "));
}

// m_posti is the bank's answer count clamped to 0..5, and m_codice starts at the number of
// questions, so with 10 questions the first new one gets code 11. An unknown --topic or mapped
// name records the error and ends construction early.
cPreparazione::cPreparazione(const cDocumento& banca, const Opzioni& opzioni)
    : m_banca(banca), m_difficolta(opzioni.difficolta), m_posti(qBound(0, banca.NumRisposte(), 5)),
      m_codice(banca.Quesiti().Count()) {
    if (!opzioni.argomento.isEmpty()) {
        m_tutti = banca.Argomenti().SafeItem(opzioni.argomento);
        if (!m_tutti) {
            sconosciuto(0, opzioni.argomento);
            return;
        }
    }
    // A category of the file named by a mapping, as written or by its last element.
    for (const auto& [categoria, nome] : opzioni.categorie) {
        const cArgomentoPtr a = banca.Argomenti().SafeItem(nome);
        if (!a) {
            sconosciuto(0, nome);
            return;
        }
        // Categories are trimmed here and later compared without regard to case.
        m_mappa.append({categoria.trimmed(), a});
    }
}

// Returns false so that callers can return its result directly as a failure.
bool cPreparazione::sconosciuto(qint64 riga, const QString& nome) {
    m_errore = Reperto{riga, QStringLiteral("l'argomento \"%1\" non è nella banca, i cui argomenti "
                                            "sono: %2; indicare l'argomento con --topic NOME o "
                                            "--map-category \"%1=ARGOMENTO\"")
                                 .arg(nome, ElencoArgomenti(m_banca))};
    return false;
}

// The first mapping whose category matches either the question's topic or its category wins.
cArgomentoPtr cPreparazione::mappato(const QuesitoLetto& l) const {
    for (const auto& [categoria, a] : m_mappa)
        if (categoria.compare(l.argomento, Qt::CaseInsensitive) == 0 ||
            (!l.categoria.isEmpty() && categoria.compare(l.categoria, Qt::CaseInsensitive) == 0))
            return a;
    return {};
}

// The topic comes from --topic, then from a mapping, then from the question's own topic name. It
// returns false only for errors that stop the whole import; a skipped question returns true with
// passo.saltato set.
bool cPreparazione::Aggiungi(const QuesitoLetto& l, Passo& passo) {
    passo = Passo{};
    if (m_errore)
        return false;
    cArgomentoPtr argomento = m_tutti ? m_tutti : mappato(l);
    if (!argomento && !l.argomento.isEmpty()) {
        argomento = m_banca.Argomenti().SafeItem(l.argomento);
        if (!argomento)
            return sconosciuto(l.rigaArgomento ? l.rigaArgomento : l.riga, l.argomento);
    }
    if (!argomento) {
        m_errore = Reperto{l.riga, QStringLiteral("il file non dice l'argomento del quesito: "
                                                  "indicarlo con --topic")};
        return false;
    }
    auto salta = [&](const QString& motivo) {
        passo.saltato = Reperto{l.riga, motivo};
        return true;
    };
    // A question with more answers than the bank has slots is skipped, not cut: 5 answers against
    // 4 slots skips it.
    if (l.risposte.size() > m_posti)
        return salta(QStringLiteral("il quesito ha %1 risposte, la banca ne usa %2")
                         .arg(l.risposte.size())
                         .arg(m_posti));
    auto q = std::make_shared<cQuesito>();
    QByteArray forma;
    QString motivo;
    if (!FormaInBanca(l.domanda, forma, motivo))
        return salta(QStringLiteral("domanda: ") + motivo);
    q->Descrizione = ModEncoding::EncodeBytes(forma);
    for (int k = 0; k < l.risposte.size(); ++k) {
        if (!FormaInBanca(l.risposte[k], forma, motivo))
            return salta(QStringLiteral("risposta %1: %2").arg(Formati::Lettera(k + 1), motivo));
        q->SetRisposta(k + 1, ModEncoding::EncodeBytes(forma));
    }
    if (!l.commento.isEmpty()) {
        if (!FormaInBanca(l.commento, forma, motivo))
            return salta(QStringLiteral("spiegazione: ") + motivo);
        q->Commento = ModEncoding::EncodeBytes(forma);
    }
    for (const QString& percorso : l.immagini) {
        const QString nome = ModImmagini::NomeDaPercorso(percorso);
        QByteArray nomeInBanca;
        if (!ModCodepage::ACp1252(nome, nomeInBanca)) {
            // Clears the images gathered so far, so a skipped question carries none into the
            // import.
            passo.immagini.clear();
            return salta(
                QStringLiteral("il nome dell'immagine \"%1\" ha un carattere che Windows-1252 non ha")
                    .arg(nome));
        }
        q->Immagini.append(nomeInBanca);
        passo.immagini.append({l.riga, percorso, nome});
    }
    // Fewer answers only warn: 3 answers in a bank of 4 slots leaves one slot empty.
    if (l.risposte.size() < m_posti)
        passo.avviso = Reperto{l.riga, QStringLiteral("il quesito ha %1 risposte, la banca ne offre %2: "
                                                      "Pelmora mostrerà vuote le altre")
                                           .arg(l.risposte.size())
                                           .arg(m_posti)};
    // The code is taken only after every check has passed, so skipped questions use up no codes.
    q->Codice = ++m_codice;
    q->IDGazzetta = l.idGazzetta;
    // A negative difficulty means the file gave none, and the option's default is used.
    q->Difficolta = l.difficolta >= 0 ? l.difficolta : m_difficolta;
    q->RispostaCorretta = l.esatta;
    q->Argomento = argomento;
    passo.quesito = std::move(q);
    return true;
}

// The first fatal error discards every question prepared so far. Skips found while reading and
// while preparing are merged, then stably sorted by line, so skips on the same line keep their
// order.
Importazione Prepara(const cDocumento& banca, const Lettura& lettura, const Opzioni& opzioni) {
    Importazione esito;
    cPreparazione preparazione(banca, opzioni);
    if (preparazione.Errore()) {
        esito.errore = preparazione.Errore();
        return esito;
    }
    esito.saltati = lettura.saltati;
    for (const QuesitoLetto& l : lettura.quesiti) {
        cPreparazione::Passo passo;
        if (!preparazione.Aggiungi(l, passo)) {
            esito.errore = preparazione.Errore();
            esito.quesiti.clear();
            return esito;
        }
        if (passo.saltato) {
            esito.saltati.append(*passo.saltato);
            continue;
        }
        if (passo.avviso)
            esito.avvisi.append(*passo.avviso);
        esito.quesiti.append(std::move(passo.quesito));
        esito.immagini += passo.immagini;
    }
    std::stable_sort(esito.saltati.begin(), esito.saltati.end(),
                     [](const Reperto& a, const Reperto& b) { return a.riga < b.riga; });
    return esito;
}

// One AM: line per topic; NR: is written only when the answer count differs from 4.
QByteArray RigheIntestazione(const cArgomenti& argomenti, qint32 numRisposte) {
    QByteArray out;
    for (const cArgomentoPtr& a : argomenti)
        out += "AM:" + ModCodepage::ACp1252(a->Descrizione) + "\r\n";
    if (numRisposte != 4)
        out += "NR:" + QByteArray::number(numRisposte) + "\r\n";
    return out;
}

QByteArray RigheQuesiti(const QList<cQuesitoPtr>& quesiti) {
    return Accoda(QByteArray(), quesiti);
}

// The QI fields are in the order ID, topic code (0 when there is no topic), difficulty and correct
// answer; all five R lines are written, empty ones included.
void AccodaQuesito(QByteArray& out, const cQuesito& q) {
    out += "QI:" + QByteArray::number(q.IDGazzetta) + ',' +
           QByteArray::number(q.Argomento ? q.Argomento->Codice : 0) + ',' +
           QByteArray::number(q.Difficolta) + ',' + QByteArray::number(q.RispostaCorretta) + "\r\n";
    out += "QD:" + q.Descrizione + "\r\n";
    for (int k = 1; k <= 5; ++k)
        out += 'R' + QByteArray::number(k) + ':' + q.Risposta(k) + "\r\n";
    // As the bank writer puts them: after the answers, only when there are some.
    if (!q.Commento.isEmpty())
        out += "CM:" + q.Commento + "\r\n";
    for (const QByteArray& immagine : q.Immagini)
        out += "IM:" + immagine + "\r\n";
}

QByteArray Accoda(QByteArray banca, const QList<cQuesitoPtr>& quesiti) {
    // Without a final line end the first QI: line would join the bank's last line.
    if (!banca.isEmpty() && !banca.endsWith('\n'))
        banca += "\r\n";
    // The questions go straight after the bank's bytes: one buffer, no copy of the whole.
    qsizetype lunghezza = banca.size();
    for (const cQuesitoPtr& q : quesiti) {
        // The 64 bytes are an estimate of each question's fixed overhead; image names are not
        // counted, and appending past the reserve still grows the buffer.
        lunghezza += 64 + q->Descrizione.size() + q->Commento.size();
        for (int k = 1; k <= 5; ++k)
            lunghezza += q->Risposta(k).size();
    }
    banca.reserve(lunghezza);
    for (const cQuesitoPtr& q : quesiti)
        AccodaQuesito(banca, *q);
    return banca;
}

// CSV returns at once and reports no removed parts. For Aiken and GIFT the removed explanations
// and images are counted only for questions that were written, not for excluded ones.
Esportazione Esporta(Formato formato, const QList<cQuesitoPtr>& quesiti) {
    Esportazione esito;
    switch (formato) {
    case Formato::Aiken:
        esito = Formati::ScriviAiken(quesiti);
        break;
    case Formato::Gift:
        esito = Formati::ScriviGift(quesiti);
        break;
    case Formato::Csv:
        return Formati::ScriviCsv(quesiti);
    }
    // Aiken has no place for an explanation or an image, GIFT none for an image: the caller says
    // what was left out rather than letting it go unnoticed.
    QSet<const cQuesito*> esclusi;
    for (const Escluso& e : esito.esclusi)
        esclusi.insert(e.quesito.get());
    for (const cQuesitoPtr& q : quesiti) {
        if (esclusi.contains(q.get()))
            continue;
        if (formato == Formato::Aiken && !q->Commento.isEmpty())
            ++esito.spiegazioniTolte;
        esito.immaginiTolte += int(q->Immagini.size());
    }
    return esito;
}

namespace Formati {

namespace {
// Blocks read at a time: small enough to stay in the cache, large enough to cost few calls.
constexpr qsizetype kBlocco = 64 * 1024;

} // namespace

cRighe::cRighe(QIODevice& file, bool windows1252)
    : m_file(file), m_windows1252(windows1252),
      m_utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless) {
    // A small file needs no more than its own size (plus one byte to see its end).
    qint64 blocco = kBlocco;
    if (!file.isSequential())
        blocco = std::clamp<qint64>(file.size() - file.pos() + 1, 16, kBlocco);
    m_blocco.resize(qsizetype(blocco));
}

// The error carries the current line number, and the buffers are released; every later call to
// Prossima then returns false at once.
bool cRighe::fallisce(const QString& motivo) {
    m_errore = Reperto{m_numero, motivo};
    m_blocco = QByteArray();
    m_lunga = QByteArray();
    return false;
}

// Reads one block at a time. A line that lies inside a block is a view into it with no copy, while
// a line crossing a block boundary is gathered in m_lunga. CR, LF and CRLF each end a line.
bool cRighe::Prossima(QString& riga) {
    if (m_errore)
        return false;
    m_lunga.clear();
    QByteArrayView byte;
    bool spezzata = false;
    for (;;) {
        if (m_pos >= m_len) {
            if (!m_fine) {
                const qint64 letti = m_file.read(m_blocco.data(), m_blocco.size());
                m_pos = 0;
                m_len = letti > 0 ? qsizetype(letti) : 0;
                // A read that returns 0 or -1 both mark the end of the data.
                m_fine = letti <= 0;
            }
            if (m_fine) {
                // A last line without its line end still counts.
                if (!spezzata)
                    return false;
                byte = m_lunga;
                break;
            }
        }
        const char* dati = m_blocco.constData();
        // m_dopoCr lets the LF of a CRLF split across two blocks be skipped; "\r\r" still gives an
        // empty line.
        if (m_dopoCr) {
            m_dopoCr = false;
            if (dati[m_pos] == '\n') {
                ++m_pos;
                continue;
            }
        }
        qsizetype fine = m_pos;
        while (fine < m_len && dati[fine] != '\n' && dati[fine] != '\r')
            ++fine;
        // The limit counts raw bytes, including those already gathered from earlier blocks, and is
        // checked before anything more is appended.
        if (m_lunga.size() + (fine - m_pos) > kMassimoRiga) {
            ++m_numero;
            return fallisce(QStringLiteral("riga più lunga di %1 byte").arg(kMassimoRiga));
        }
        if (fine == m_len) {
            m_lunga.append(dati + m_pos, fine - m_pos);
            m_pos = fine;
            spezzata = true;
            continue;
        }
        m_dopoCr = dati[fine] == '\r';
        if (spezzata) {
            m_lunga.append(dati + m_pos, fine - m_pos);
            byte = m_lunga;
        } else {
            // The view points into m_blocco and stays valid only until the next read, so it is
            // decoded before this call returns.
            byte = QByteArrayView(dati + m_pos, fine - m_pos);
        }
        m_pos = fine + 1;
        break;
    }
    ++m_numero;
    // The UTF-8 byte order mark is stripped only from the first line.
    if (m_numero == 1 && byte.startsWith("\xEF\xBB\xBF"))
        byte = byte.sliced(3);
    if (byte.isEmpty()) {
        riga.clear();
        return true;
    }
    if (m_windows1252) {
        riga = ModCodepage::DaCp1252(byte);
    } else {
        // Each line is decoded on its own; since LF and CR never occur inside a UTF-8 sequence, no
        // character is split across lines.
        m_utf8.resetState();
        riga = m_utf8(byte);
        if (m_utf8.hasError()) {
            // Scorri reads this flag to decide whether to retry the file as Windows-1252.
            m_nonUtf8 = true;
            return fallisce(QStringLiteral("la riga non è UTF-8 valido (per un file Windows-1252 usare "
                                           "--encoding windows-1252)"));
        }
    }
    bool composto = false;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        const char16_t c = riga[i].unicode();
        if (Controllo(c))
            return fallisce(QStringLiteral("carattere di controllo %1 alla colonna %2")
                                .arg(ModCodepage::DescriviCarattere(riga, i))
                                .arg(i + 1));
        // 0x300 is where the combining diacritics begin; NFC then composes, for example, "e" plus
        // U+0301 into "é", which Windows-1252 has.
        composto = composto || c >= 0x300;
    }
    if (composto) {
        riga = riga.normalized(QString::NormalizationForm_C);
        // The marks of underlined words are the importer's own.
        riga.replace(QChar(kSottolineato), QChar(0xFFFD)).replace(QChar(kFineSottolineato), QChar(0xFFFD));
    }
    return true;
}

std::optional<Reperto> Errore(qint64 riga, const QString& motivo) {
    return Reperto{riga, motivo};
}

// CRLF is replaced first so that it gives one break and not two: "a\r\nb\rc" with "<br>" gives
// "a<br>b<br>c".
QString ACapo(QString testo, QLatin1String acapo) {
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    testo.replace(u'\r', u'\n');
    return testo.replace(u'\n', acapo);
}

// Strips only blanks and tabs from both ends; if what remains is only white space, such as " \n ",
// the result is a null QString.
QString SenzaBordi(QStringView testo) {
    auto bordo = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!testo.isEmpty() && bordo(testo.front()))
        testo = testo.sliced(1);
    while (!testo.isEmpty() && bordo(testo.back()))
        testo.chop(1);
    return testo.trimmed().isEmpty() ? QString() : testo.toString();
}

// Maps 1 to "A" through 5 to "E"; the slot is not checked.
QString Lettera(int slot) {
    return QString(QChar(u'A' + slot - 1));
}

// The inverse of Lettera, ignoring case: "c" gives 3, and anything but a single letter A to E
// gives 0.
int Slot(QStringView lettera) {
    if (lettera.size() != 1)
        return 0;
    const char16_t c = lettera[0].toUpper().unicode();
    return c >= u'A' && c <= u'E' ? c - u'A' + 1 : 0;
}

// Trailing empty answers are dropped, but a gap before a filled one is refused: "x", "", "y" fails
// at B. At least two answers must remain, and the correct one must be among them.
bool Mostra(const cQuesito& quesito, Mostrata& mostrata, QString& motivo) {
    mostrata = Mostrata{};
    // What shows as white space only counts as empty, as the readers count it.
    mostrata.domanda = SenzaBordi(Mostrato(quesito.Descrizione));
    mostrata.commento = quesito.Commento.isEmpty() ? QString() : SenzaBordi(Mostrato(quesito.Commento));
    if (mostrata.domanda.isEmpty()) {
        motivo = QStringLiteral("la domanda è vuota");
        return false;
    }
    for (int k = 1; k <= 5; ++k)
        mostrata.risposte.append(SenzaBordi(Mostrato(quesito.Risposta(k))));
    while (!mostrata.risposte.isEmpty() && mostrata.risposte.back().isEmpty())
        mostrata.risposte.removeLast();
    for (int k = 0; k < mostrata.risposte.size(); ++k) {
        if (mostrata.risposte[k].isEmpty()) {
            motivo = QStringLiteral("la risposta %1 è vuota, quelle dopo no").arg(Lettera(k + 1));
            return false;
        }
    }
    if (mostrata.risposte.size() < 2) {
        motivo = QStringLiteral("il quesito ha meno di due risposte");
        return false;
    }
    // A control character (a NUL of a damaged bank) would only be refused by the reader.
    const QStringList testi = QStringList(mostrata.risposte) << mostrata.domanda << mostrata.commento;
    for (const QString& t : testi) {
        // Line ends are removed before the check because Controllo treats CR and LF as control
        // characters.
        const QString senzaACapo = QString(t).remove(u'\r').remove(u'\n');
        for (qsizetype i = 0; i < senzaACapo.size(); ++i) {
            if (Controllo(senzaACapo[i].unicode())) {
                motivo = QStringLiteral("un testo ha il carattere di controllo %1")
                             .arg(ModCodepage::DescriviCarattere(senzaACapo, i));
                return false;
            }
        }
    }
    if (quesito.RispostaCorretta < 1 || quesito.RispostaCorretta > mostrata.risposte.size()) {
        motivo =
            QStringLiteral("la risposta esatta (%1) non è tra le risposte").arg(quesito.RispostaCorretta);
        return false;
    }
    mostrata.esatta = quesito.RispostaCorretta;
    return true;
}

// Each question goes through Mostra and then through the writer; either one can exclude it by
// setting motivo, and the text is then discarded.
Esportazione Scrivi(const QList<cQuesitoPtr>& quesiti, const QString& inizio,
                    const std::function<QString(const cQuesito&, const Mostrata&, QString& motivo)>& scrivi) {
    Esportazione esito;
    QString out = inizio;
    for (const cQuesitoPtr& q : quesiti) {
        Mostrata m;
        QString motivo;
        QString testo;
        if (Mostra(*q, m, motivo))
            testo = scrivi(*q, m, motivo);
        if (!motivo.isEmpty()) {
            esito.esclusi.append({q, motivo});
            continue;
        }
        out += testo;
        ++esito.scritti;
    }
    // The output is built as text and encoded as UTF-8 once, at the end.
    esito.dati = out.toUtf8();
    return esito;
}

} // namespace Formati

} // namespace ModInterscambio
