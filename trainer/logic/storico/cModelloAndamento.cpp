// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/cModelloAndamento.h"

#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/storico/cStorico.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

// Tutti, like an empty name, selects every topic in Andamento, ProveArgomento and Attivita.
const QString cModelloAndamento::Tutti = QStringLiteral("TUTTI GLI ARGOMENTI");

namespace {

double percento(qint32 esatte, qint32 risposte) {
    // Zero answers give 0 rather than a division by zero. For example, 7 right out of 10 gives
    // 70.0.
    return risposte > 0 ? 100.0 * esatte / risposte : 0.0;
}

// The local day an answer was given: the date part of its time as written, offset included.
QString giorno(const QDate& d) {
    // The ISO form "yyyy-MM-dd" sorts as text in the same order as the dates. This is what lets
    // the day column be compared with >= and <=.
    return d.toString(Qt::ISODate);
}

// For each test the first sitting of its test: a resumed sitting names the one its session was
// saved from, which began earlier (a smaller Id). Going up the Ids, each test's first sitting is
// known before any test that takes it up, so every link is followed once, whatever a file holds.
QHash<qint64, qint64> primeSedute(const QHash<qint64, qint64>& continua) {
    QList<qint64> ids = continua.keys();
    // Ascending Ids guarantee that a link's target has been resolved before any test that points
    // to it.
    std::sort(ids.begin(), ids.end());
    QHash<qint64, qint64> prime;
    prime.reserve(ids.size());
    for (const qint64 id : std::as_const(ids)) {
        const qint64 precedente = continua.value(id, 0);
        // A link is followed only when it points to a smaller Id that has already been resolved. A
        // link to itself, to a later Id, or to a test not listed makes the test its own first
        // sitting, so no cycle can loop. For example, {5→0, 8→5, 12→8} gives {5:5, 8:5, 12:5}.
        const auto trovata = precedente > 0 && precedente < id ? prime.constFind(precedente) : prime.cend();
        prime.insert(id, trovata != prime.cend() ? *trovata : id);
    }
    return prime;
}

} // namespace

double cRigaProva::Percento() const {
    return percento(Esatte, Risposte);
}

qint64 cRigaProva::DurataSecondi() const {
    // A merged test reports the sum of its sittings' durations, as computed in uniscaSedute.
    if (Sedute > 1)
        return SecondiSedute;
    // An unfinished sitting is measured up to its last answer. If either end is unknown the result
    // is -1, and an end before the start gives 0.
    const QDateTime fine = Fine.isValid() ? Fine : UltimaRisposta;
    if (!Inizio.isValid() || !fine.isValid())
        return -1;
    return qMax<qint64>(0, Inizio.secsTo(fine));
}

double cBarraArgomento::Percento() const {
    return percento(Esatte, Risposte);
}

double cBarraArgomento::Percento30() const {
    return percento(Esatte30, Risposte30);
}

QString NomeOrdine(qint32 ordine) {
    static const char* const nomi[] = {"Casuale",
                                       "Prima le risposte errate",
                                       "Prima i quesiti meno proposti",
                                       "Originale come da gazzetta",
                                       "Solo le risposte errate",
                                       "SIMULAZIONE ESAME",
                                       "SIMULAZIONE UFFICIALE"};
    // The scheduled-review value is checked before the table range. Any other value outside the
    // table shows as its bare number.
    if (ordine == OrdineRipassoProgrammato)
        return QStringLiteral("RIPASSO PROGRAMMATO");
    if (ordine < 0 || ordine >= qint32(std::size(nomi)))
        return QString::number(ordine);
    return QString::fromLatin1(nomi[ordine]);
}

QString TestoDurata(qint64 secondi) {
    if (secondi < 0)
        return QString();
    // For 3725 seconds: ore 1, minuti 2, sec 5, which gives "1:02:05". For 125 seconds the result
    // is "2:05", because minutes are padded to two digits only when hours are shown.
    const qint64 ore = secondi / 3600, minuti = secondi / 60 % 60, sec = secondi % 60;
    const QString ms = QStringLiteral("%1:%2")
                           .arg(minuti, ore > 0 ? 2 : 1, 10, QLatin1Char('0'))
                           .arg(sec, 2, 10, QLatin1Char('0'));
    return ore > 0 ? QString::number(ore) + QLatin1Char(':') + ms : ms;
}

bool cModelloAndamento::fallisci(const QSqlQuery& q) {
    // Returning false lets each step of Carica hand back the failure in a single statement, with
    // the reason kept in m_errore.
    m_errore = MotivoSqlite(q.lastError());
    return false;
}

void cModelloAndamento::Svuota() {
    // Everything is reset except m_oggi, which Carica sets right after.
    m_errore.clear();
    m_percorso.clear();
    m_risposteTotali = 0;
    m_prove.clear();
    m_sedute.clear();
    m_perSedute.clear();
    m_perArgomento.clear();
    m_argomenti.clear();
    m_giorni.clear();
}

bool cModelloAndamento::Carica(const cStorico& storico, const QDate& oggi) {
    Svuota();
    m_oggi = oggi;
    // An unopened history leaves the model empty, with the history's own reason as the error.
    if (!storico.Aperto()) {
        m_errore = storico.Motivo();
        return false;
    }
    m_percorso = storico.Percorso();
    const QSqlDatabase db = storico.Database();

    // The tests with their totals, kept beside them as each answer is written.
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The LEFT JOIN keeps tests that have no link row, and coalesce turns their missing link
        // into 0.
        if (!q.exec(QStringLiteral(
                "SELECT id, started_at, finished_at, topic, ordine, asked, resumed, answers, rights,"
                " last_answer_at, coalesce(test_link.continues, 0) FROM test LEFT JOIN test_link"
                " ON test_link.test_id = test.id ORDER BY id DESC")))
            return fallisci(q);
        QHash<qint64, qint64> continua;
        while (q.next()) {
            cRigaProva r;
            r.Id = q.value(0).toLongLong();
            r.Inizio = LeggiIstante(q.value(1).toString());
            r.Fine = LeggiIstante(q.value(2).toString());
            r.Argomento = q.value(3).toString();
            r.Ordine = q.value(4).toInt();
            r.Numero = q.value(5).toInt();
            r.Ripresa = q.value(6).toInt() != 0;
            r.Risposte = q.value(7).toInt();
            r.Esatte = q.value(8).toInt();
            r.UltimaRisposta = LeggiIstante(q.value(9).toString());
            continua.insert(r.Id, q.value(10).toLongLong());
            // The total adds up the per-sitting counts as read, before any merging rewrites the
            // merged rows' counts.
            m_risposteTotali += r.Risposte;
            m_prove << r;
        }
        // next() returning false can mean either the end or an error, and lastError tells which.
        if (q.lastError().isValid())
            return fallisci(q);
        // The finished query is released before uniscaSedute runs its own reads on the same
        // history.
        q = QSqlQuery();
        uniscaSedute(storico, continua);
        // Newest first by the moment they started; the same moment keeps the later row first.
        std::stable_sort(m_prove.begin(), m_prove.end(),
                         [](const cRigaProva& a, const cRigaProva& b) { return a.Inizio > b.Inizio; });
    }
    // Topics, all time and recent, from the totals per topic and day.
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT topic, SUM(answers), SUM(rights), SUM(CASE WHEN day >= :da THEN answers ELSE 0 END),"
            " SUM(CASE WHEN day >= :da THEN rights ELSE 0 END) FROM topic_day GROUP BY topic"));
        // The window covers GiorniRecenti days ending today. For example, with 30 days and today
        // the 30th, it starts on the 1st.
        q.bindValue(QStringLiteral(":da"), giorno(oggi.addDays(1 - GiorniRecenti)));
        if (!q.exec())
            return fallisci(q);
        while (q.next()) {
            cBarraArgomento b;
            b.Argomento = q.value(0).toString();
            b.Risposte = q.value(1).toInt();
            b.Esatte = q.value(2).toInt();
            b.Risposte30 = q.value(3).toInt();
            b.Esatte30 = q.value(4).toInt();
            m_argomenti << b;
        }
        if (q.lastError().isValid())
            return fallisci(q);
        // Topics are sorted with the weakest all-time percentage first, and ties are broken by
        // name.
        std::sort(m_argomenti.begin(), m_argomenti.end(),
                  [](const cBarraArgomento& a, const cBarraArgomento& b) {
                      if (a.Percento() != b.Percento())
                          return a.Percento() < b.Percento();
                      return a.Argomento < b.Argomento;
                  });
    }
    // Answers per day over the activity period.
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT day, SUM(answers), SUM(rights) FROM topic_day WHERE day >= ? AND day <= ? GROUP BY day"));
        // The range covers GiorniAttivita days ending today, both ends included.
        q.addBindValue(giorno(oggi.addDays(1 - GiorniAttivita)));
        q.addBindValue(giorno(oggi));
        if (!q.exec())
            return fallisci(q);
        while (q.next()) {
            const QDate d = QDate::fromString(q.value(0).toString(), Qt::ISODate);
            // Day strings that do not parse as dates are skipped.
            if (d.isValid()) {
                // Adding rather than assigning keeps counts correct if two day strings parse to
                // the same date.
                m_giorni[d].risposte += q.value(1).toInt();
                m_giorni[d].esatte += q.value(2).toInt();
            }
        }
        if (q.lastError().isValid())
            return fallisci(q);
    }
    return true;
}

QHash<qint64, qint64> cModelloAndamento::PrimeSedute(const QList<cProvaStorico>& prove) {
    QHash<qint64, qint64> continua;
    continua.reserve(prove.size());
    for (const cProvaStorico& p : prove)
        continua.insert(p.Id, p.Continua);
    return primeSedute(continua);
}

QList<cRispostaStorico> cModelloAndamento::RisposteUnite(const cStorico& storico,
                                                         const QList<qint64>& sedute) {
    // The map is keyed by position, so a later sitting in the given order overwrites an earlier
    // answer at the same position, and answers come out by ascending position. For example, with
    // sittings [3, 7] both answering position 4, sitting 7's answer is kept.
    QMap<qint32, cRispostaStorico> perPosto;
    for (const qint64 s : sedute)
        for (const cRispostaStorico& r : storico.Risposte(s))
            perPosto.insert(r.Posizione, r);
    return perPosto.values();
}

void cModelloAndamento::uniscaSedute(const cStorico& storico, const QHash<qint64, qint64>& continua) {
    const QHash<qint64, qint64> prime = primeSedute(continua);
    QHash<qint64, QList<qsizetype>> gruppi;
    for (qsizetype i = 0; i < m_prove.size(); ++i)
        gruppi[prime.value(m_prove[i].Id, m_prove[i].Id)].append(i);
    // When every group has one row, nothing merges and m_prove is left as it is.
    if (gruppi.size() == m_prove.size())
        return;
    QList<cRigaProva> righe;
    righe.reserve(gruppi.size());
    for (auto it = gruppi.cbegin(); it != gruppi.cend(); ++it) {
        if (it->size() == 1) {
            righe << m_prove[it->first()];
            continue;
        }
        QList<cRigaProva> sedute;
        for (const qsizetype i : *it)
            sedute << m_prove[i];
        // Sittings are sorted oldest first, with ties broken by Id. The first sitting then
        // supplies the start, the topic and the other fields, and the last supplies Fine.
        std::sort(sedute.begin(), sedute.end(), [](const cRigaProva& a, const cRigaProva& b) {
            return a.Inizio != b.Inizio ? a.Inizio < b.Inizio : a.Id < b.Id;
        });
        QList<qint64> ids;
        cRigaProva riga = sedute.first();
        // The merged row takes the Id of the group's first sitting, which is the key that
        // PrimeSedute-style lookups resolve to.
        riga.Id = it.key();
        riga.Ripresa = true;
        riga.Sedute = qint32(sedute.size());
        riga.SecondiSedute = 0;
        riga.Fine = sedute.last().Fine;
        for (const cRigaProva& s : std::as_const(sedute)) {
            ids << s.Id;
            // Each sitting adds a duration of at least zero, so an unknown -1 adds nothing.
            riga.SecondiSedute += qMax<qint64>(0, s.DurataSecondi());
            if (s.UltimaRisposta.isValid() &&
                (!riga.UltimaRisposta.isValid() || s.UltimaRisposta > riga.UltimaRisposta))
                riga.UltimaRisposta = s.UltimaRisposta;
        }
        // The answers the test ended up with, as its summary counted them.
        const QList<cRispostaStorico> risposte = RisposteUnite(storico, ids);
        // Per-topic counts from the merged answers are stored for contaArgomento, because
        // topic_test holds separate rows for each sitting.
        QHash<QString, Conteggio>& perArgomento = m_perSedute[riga.Id];
        // Risposte counts distinct answered positions, not every answer written across the
        // sittings.
        riga.Risposte = qint32(risposte.size());
        riga.Esatte = 0;
        for (const cRispostaStorico& r : risposte) {
            riga.Esatte += r.Esatta() ? 1 : 0;
            Conteggio& c = perArgomento[r.Argomento];
            ++c.risposte;
            c.esatte += r.Esatta() ? 1 : 0;
        }
        m_sedute.insert(riga.Id, ids);
        righe << riga;
    }
    // The merged list is put back newest first, with ties broken by the higher Id first.
    std::sort(righe.begin(), righe.end(), [](const cRigaProva& a, const cRigaProva& b) {
        return a.Inizio != b.Inizio ? a.Inizio > b.Inizio : a.Id > b.Id;
    });
    m_prove = std::move(righe);
}

cModelloAndamento::Conteggio cModelloAndamento::contaArgomento(const cRigaProva& r, const DatiArgomento& dati,
                                                               const QString& argomento) const {
    // A merged test takes its topic counts from its merged answers. Any other test takes them from
    // its own topic_test rows.
    const auto unite = m_perSedute.constFind(r.Id);
    if (unite != m_perSedute.cend())
        return unite->value(argomento);
    return dati.prove.value(r.Id);
}

const cModelloAndamento::DatiArgomento& cModelloAndamento::datiArgomento(const QString& argomento) const {
    // Every failure returns this shared empty value and is not cached, so a later call tries
    // again.
    static const DatiArgomento nessuno;
    const auto trovato = m_perArgomento.constFind(argomento);
    if (trovato != m_perArgomento.cend())
        return *trovato;
    // Only topics that Carica found are queried. Any other name returns empty without opening the
    // file.
    const bool noto = std::any_of(m_argomenti.cbegin(), m_argomenti.cend(),
                                  [&](const cBarraArgomento& b) { return b.Argomento == argomento; });
    if (!noto || m_percorso.isEmpty())
        return nessuno;
    // The topic data is read through a separate read-only opening of the stored path.
    cStorico storico;
    if (!storico.Apri(m_percorso, cStorico::Modo::Lettura))
        return nessuno;
    DatiArgomento dati;
    QSqlQuery q(storico.Database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT test_id, answers, rights FROM topic_test WHERE topic = ?"));
    q.addBindValue(argomento);
    if (!q.exec())
        return nessuno;
    while (q.next()) {
        // Rows are summed per test Id.
        Conteggio& c = dati.prove[q.value(0).toLongLong()];
        c.risposte += q.value(1).toInt();
        c.esatte += q.value(2).toInt();
    }
    if (q.lastError().isValid())
        return nessuno;
    q.prepare(QStringLiteral(
        "SELECT day, answers, rights FROM topic_day WHERE topic = ? AND day >= ? AND day <= ?"));
    q.addBindValue(argomento);
    q.addBindValue(giorno(m_oggi.addDays(1 - GiorniAttivita)));
    q.addBindValue(giorno(m_oggi));
    if (!q.exec())
        return nessuno;
    while (q.next()) {
        const QDate d = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        if (d.isValid()) {
            dati.giorni[d].risposte += q.value(1).toInt();
            dati.giorni[d].esatte += q.value(2).toInt();
        }
    }
    if (q.lastError().isValid())
        return nessuno;
    // The result is cached, so later calls for the same topic skip the file.
    return *m_perArgomento.insert(argomento, std::move(dati));
}

QStringList cModelloAndamento::Argomenti() const {
    QStringList out;
    for (const cBarraArgomento& b : m_argomenti)
        out << b.Argomento;
    std::sort(out.begin(), out.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return out;
}

QList<cPuntoProva> cModelloAndamento::Andamento(const QString& argomento) const {
    const bool tutti = argomento.isEmpty() || argomento == Tutti;
    static const DatiArgomento nessuno;
    const DatiArgomento& dati = tutti ? nessuno : datiArgomento(argomento);
    QList<cPuntoProva> out;
    // m_prove is newest first: walk it backwards.
    for (auto it = m_prove.crbegin(); it != m_prove.crend(); ++it) {
        const cRigaProva& r = *it;
        // Only finished tests make a point on the curve.
        if (!r.Fine.isValid())
            continue;
        qint32 risposte = r.Risposte, esatte = r.Esatte;
        if (!tutti) {
            const Conteggio c = contaArgomento(r, dati, argomento);
            risposte = c.risposte;
            esatte = c.esatte;
        }
        // A test with no answers in the topic makes no point.
        if (risposte == 0)
            continue;
        cPuntoProva p;
        p.Id = r.Id;
        p.Quando = r.Fine;
        p.Percento = percento(esatte, risposte);
        out << p;
    }
    // Points are ordered by end time. Equal end times keep the older start first, because the walk
    // goes from oldest to newest.
    std::stable_sort(out.begin(), out.end(),
                     [](const cPuntoProva& a, const cPuntoProva& b) { return a.Quando < b.Quando; });
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Each Media averages the last PuntiMedia points up to and including the current one, and
        // uses fewer points near the start. With PuntiMedia 3, the values 60, 80, 100, 40 give 60,
        // 70, 80 and 73.33.
        const qsizetype da = qMax<qsizetype>(0, i - (PuntiMedia - 1));
        double somma = 0;
        for (qsizetype j = da; j <= i; ++j)
            somma += out[j].Percento;
        out[i].Media = somma / double(i - da + 1);
    }
    return out;
}

QList<cRigaProva> cModelloAndamento::ProveArgomento(const QString& argomento) const {
    if (argomento.isEmpty() || argomento == Tutti)
        return m_prove;
    const DatiArgomento& dati = datiArgomento(argomento);
    QList<cRigaProva> out;
    for (const cRigaProva& r : m_prove) {
        const Conteggio c = contaArgomento(r, dati, argomento);
        // Tests that asked nothing from this topic are left out.
        if (c.risposte == 0)
            continue;
        cRigaProva t = r;
        t.Numero = c.risposte; // the questions of the topic that the test asked
        t.Risposte = c.risposte;
        t.Esatte = c.esatte;
        out << t;
    }
    return out;
}

QList<cBarraArgomento> cModelloAndamento::PerArgomento() const {
    return m_argomenti;
}

QList<cGiornoAttivita> cModelloAndamento::Attivita(const QString& argomento) const {
    const bool tutti = argomento.isEmpty() || argomento == Tutti;
    const QHash<QDate, Conteggio> perGiorno = tutti ? m_giorni : datiArgomento(argomento).giorni;
    QList<cGiornoAttivita> out;
    // There is one entry per day for GiorniAttivita days, oldest first and ending on m_oggi. Days
    // with no answers appear with zero counts.
    for (int i = GiorniAttivita - 1; i >= 0; --i) {
        cGiornoAttivita g;
        g.Giorno = m_oggi.addDays(-i);
        const Conteggio c = perGiorno.value(g.Giorno);
        g.Risposte = c.risposte;
        g.Esatte = c.esatte;
        out << g;
    }
    return out;
}
