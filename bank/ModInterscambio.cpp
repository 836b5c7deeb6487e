// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModInterscambio.h"

#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/ModInterscambioFormati.h"

#include <QStringDecoder>
#include <algorithm>

namespace ModInterscambio {

namespace {

bool IniziaCon(QStringView testo, qsizetype i, QStringView parola) {
    return testo.sliced(i).startsWith(parola, Qt::CaseInsensitive);
}

// Position in the display's entity table of the entity that begins at i, or -1.
int EntitaA(QStringView testo, qsizetype i) {
    const auto entita = ModEncoding::Entita();
    for (size_t k = 0; k < entita.size(); ++k)
        if (IniziaCon(testo, i, QStringView(entita[k].da)))
            return int(k);
    return -1;
}

int PosizioneAmp() {
    static const int posizione = EntitaA(u"&amp;", 0);
    return posizione;
}

// Why a text cannot be shown as written once every "&" and mark is escaped: an entity that the
// display replaces after "&amp;", so that the "&" it gives back starts the entity again.
QString PercheNonMostrabile(QStringView testo) {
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

Lettura Leggi(Formato formato, QByteArrayView dati) {
    switch (formato) {
    case Formato::Aiken:
        return LeggiAiken(dati);
    case Formato::Gift:
        return LeggiGift(dati);
    case Formato::Csv:
        break;
    }
    return LeggiCsv(dati);
}

QString FormaMostrata(QStringView testo) {
    QString t;
    t.reserve(testo.size());
    for (const QChar c : Formati::ACapo(testo.toString(), QLatin1String("\r\n"))) {
        if (c == QChar(0x2026)) {
            t += QLatin1String("...");
        } else if (c == QChar(0x201C) || c == QChar(0x201D)) {
            t += u'"';
        } else if (c != u' ' || t.isEmpty() || t.back() != u' ') {
            t += c;
        }
    }
    return ModEncoding::SenzaSpaziEsterni(t);
}

bool FormaInBanca(QStringView testo, QByteArray& forma, QString& motivo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (ModCodepage::Byte(testo[i].unicode()) < 0) {
            motivo = QStringLiteral("il carattere %1 non esiste in Windows-1252")
                         .arg(ModCodepage::DescriviCarattere(testo, i));
            return false;
        }
    }
    QString p;
    p.reserve(testo.size() + 16);
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == u'&' && EntitaA(testo, i) >= 0) {
            // Shown as "&" and then the rest of the text as written.
            p += QLatin1String("&amp;");
        } else if (c == u'<' && (IniziaCon(testo, i, u"<u>") || IniziaCon(testo, i, u"</u>") ||
                                 IniziaCon(testo, i, u"<br>"))) {
            // The display turns "&lt;" into "<" after it has looked for the marks.
            p += QLatin1String("&lt;");
        } else {
            p += c;
        }
    }
    p = Formati::ACapo(std::move(p), QLatin1String("<br>"));
    // The display rules interact; the escaped text is checked against them rather than trusted.
    if (ModEncoding::SenzaSpaziEsterni(ModEncoding::VisualText(p, false)) != FormaMostrata(testo)) {
        motivo = PercheNonMostrabile(testo);
        return false;
    }
    forma = ModCodepage::ACp1252(p);
    return true;
}

QString Mostrato(const QByteArray& codificato) {
    return ModEncoding::SenzaSpaziEsterni(
        ModEncoding::VisualText(ModEncoding::DecodeText(codificato), false));
}

Importazione Prepara(const cDocumento& banca, const Lettura& lettura, const Opzioni& opzioni) {
    Importazione esito;
    auto sconosciuto = [&](qint64 riga, const QString& nome) {
        esito.errore = Reperto{riga, QStringLiteral("l'argomento \"%1\" non è nella banca").arg(nome)};
        esito.quesiti.clear();
    };
    cArgomentoPtr predefinito;
    if (!opzioni.argomento.isEmpty()) {
        predefinito = banca.Argomenti().SafeItem(opzioni.argomento);
        if (!predefinito) {
            sconosciuto(0, opzioni.argomento);
            return esito;
        }
    }
    const int posti = qBound(0, banca.NumRisposte(), 5);
    qint32 codice = banca.Quesiti().Count();
    esito.saltati = lettura.saltati;
    for (const QuesitoLetto& l : lettura.quesiti) {
        cArgomentoPtr argomento = predefinito;
        if (!l.argomento.isEmpty()) {
            argomento = banca.Argomenti().SafeItem(l.argomento);
            if (!argomento) {
                sconosciuto(l.rigaArgomento ? l.rigaArgomento : l.riga, l.argomento);
                return esito;
            }
        }
        if (!argomento) {
            esito.errore = Reperto{l.riga, QStringLiteral("il file non dice l'argomento del quesito: "
                                                          "indicarlo con --topic")};
            esito.quesiti.clear();
            return esito;
        }
        if (l.risposte.size() > posti) {
            esito.saltati.append({l.riga, QStringLiteral("il quesito ha %1 risposte, la banca ne usa %2")
                                              .arg(l.risposte.size())
                                              .arg(posti)});
            continue;
        }
        auto q = std::make_shared<cQuesito>();
        QByteArray forma;
        QString motivo;
        if (!FormaInBanca(l.domanda, forma, motivo)) {
            esito.saltati.append({l.riga, QStringLiteral("domanda: ") + motivo});
            continue;
        }
        q->Descrizione = ModEncoding::EncodeBytes(forma);
        bool tutte = true;
        for (int k = 0; k < l.risposte.size() && tutte; ++k) {
            tutte = FormaInBanca(l.risposte[k], forma, motivo);
            if (tutte)
                q->SetRisposta(k + 1, ModEncoding::EncodeBytes(forma));
            else
                esito.saltati.append(
                    {l.riga, QStringLiteral("risposta %1: %2").arg(Formati::Lettera(k + 1), motivo)});
        }
        if (!tutte)
            continue;
        if (l.risposte.size() < posti)
            esito.avvisi.append({l.riga, QStringLiteral("il quesito ha %1 risposte, la banca ne offre %2: "
                                                        "Pelmora mostrerà vuote le altre")
                                             .arg(l.risposte.size())
                                             .arg(posti)});
        q->Codice = ++codice;
        q->IDGazzetta = l.idGazzetta;
        q->Difficolta = l.difficolta >= 0 ? l.difficolta : opzioni.difficolta;
        q->RispostaCorretta = l.esatta;
        q->Argomento = argomento;
        esito.quesiti.append(q);
    }
    std::stable_sort(esito.saltati.begin(), esito.saltati.end(),
                     [](const Reperto& a, const Reperto& b) { return a.riga < b.riga; });
    return esito;
}

QByteArray RigheIntestazione(const cArgomenti& argomenti, qint32 numRisposte) {
    QByteArray out;
    for (const cArgomentoPtr& a : argomenti)
        out += "AM:" + ModCodepage::ACp1252(a->Descrizione) + "\r\n";
    if (numRisposte != 4)
        out += "NR:" + QByteArray::number(numRisposte) + "\r\n";
    return out;
}

QByteArray RigheQuesiti(const QList<cQuesitoPtr>& quesiti) {
    QByteArray out;
    for (const cQuesitoPtr& q : quesiti) {
        out += "QI:" + QByteArray::number(q->IDGazzetta) + ',' +
               QByteArray::number(q->Argomento ? q->Argomento->Codice : 0) + ',' +
               QByteArray::number(q->Difficolta) + ',' + QByteArray::number(q->RispostaCorretta) + "\r\n";
        out += "QD:" + q->Descrizione + "\r\n";
        for (int k = 1; k <= 5; ++k)
            out += 'R' + QByteArray::number(k) + ':' + q->Risposta(k) + "\r\n";
        // As the bank writer puts them: after the answers, only when there are some.
        if (!q->Commento.isEmpty())
            out += "CM:" + q->Commento + "\r\n";
        for (const QByteArray& immagine : q->Immagini)
            out += "IM:" + immagine + "\r\n";
    }
    return out;
}

QByteArray Accoda(QByteArray banca, const QList<cQuesitoPtr>& quesiti) {
    if (!banca.isEmpty() && !banca.endsWith('\n'))
        banca += "\r\n";
    return banca + RigheQuesiti(quesiti);
}

Esportazione Esporta(Formato formato, const QList<cQuesitoPtr>& quesiti) {
    switch (formato) {
    case Formato::Aiken:
        return Formati::ScriviAiken(quesiti);
    case Formato::Gift:
        return Formati::ScriviGift(quesiti);
    case Formato::Csv:
        break;
    }
    return Formati::ScriviCsv(quesiti);
}

namespace Formati {

bool Righe(QByteArrayView dati, QStringList& righe, std::optional<Reperto>& errore) {
    if (dati.startsWith("\xEF\xBB\xBF"))
        dati = dati.sliced(3);
    qint64 numero = 0;
    qsizetype inizio = 0;
    while (inizio < dati.size()) {
        qsizetype fine = dati.indexOf('\n', inizio);
        const qsizetype dopo = fine < 0 ? dati.size() : fine + 1;
        if (fine < 0)
            fine = dati.size();
        QByteArrayView riga = dati.sliced(inizio, fine - inizio);
        if (riga.endsWith('\r'))
            riga.chop(1);
        ++numero;
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString testo = utf8(riga);
        if (utf8.hasError()) {
            errore = Reperto{numero, QStringLiteral("la riga non è UTF-8 valido")};
            return false;
        }
        righe.append(std::move(testo));
        inizio = dopo;
    }
    return true;
}

Lettura Errore(qint64 riga, const QString& motivo) {
    Lettura esito;
    esito.errore = Reperto{riga, motivo};
    return esito;
}

QString ACapo(QString testo, QLatin1String acapo) {
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    testo.replace(u'\r', u'\n');
    return testo.replace(u'\n', acapo);
}

QString SenzaBordi(QStringView testo) {
    auto bordo = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!testo.isEmpty() && bordo(testo.front()))
        testo = testo.sliced(1);
    while (!testo.isEmpty() && bordo(testo.back()))
        testo.chop(1);
    return testo.trimmed().isEmpty() ? QString() : testo.toString();
}

QString Lettera(int slot) {
    return QString(QChar(u'A' + slot - 1));
}

int Slot(QStringView lettera) {
    if (lettera.size() != 1)
        return 0;
    const char16_t c = lettera[0].toUpper().unicode();
    return c >= u'A' && c <= u'E' ? c - u'A' + 1 : 0;
}

bool Mostra(const cQuesito& quesito, Mostrata& mostrata, QString& motivo) {
    mostrata = Mostrata{};
    // What shows as white space only counts as empty, as the readers count it.
    mostrata.domanda = SenzaBordi(Mostrato(quesito.Descrizione));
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
    if (quesito.RispostaCorretta < 1 || quesito.RispostaCorretta > mostrata.risposte.size()) {
        motivo =
            QStringLiteral("la risposta esatta (%1) non è tra le risposte").arg(quesito.RispostaCorretta);
        return false;
    }
    mostrata.esatta = quesito.RispostaCorretta;
    return true;
}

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
    esito.dati = out.toUtf8();
    return esito;
}

} // namespace Formati

} // namespace ModInterscambio
