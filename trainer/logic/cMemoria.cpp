// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/cMemoria.h"

#include "platform/core/Settings.h"
#include "trainer/logic/storico/cStorico.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace giorni {

namespace {
qint64 daOrologio(const QDate& data, int ora) {
    return data.toJulianDay() - (ora < OraInizio ? 1 : 0);
}
int cifre(QStringView t, int da, int n) {
    int v = 0;
    for (int i = da; i < da + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}
} // namespace

qint64 Giorno(const QDateTime& istante) {
    return daOrologio(istante.date(), istante.time().hour());
}

qint64 Giorno(const QDateTime& istante, const QTimeZone& fuso) {
    return Giorno(istante.toTimeZone(fuso));
}

std::optional<qint64> GiornoTesto(QStringView t) {
    if (t.size() < 13 || t[4] != u'-' || t[7] != u'-' || t[10] != u'T')
        return std::nullopt;
    const int anno = cifre(t, 0, 4), mese = cifre(t, 5, 2), giorno = cifre(t, 8, 2), ora = cifre(t, 11, 2);
    if (anno < 0 || mese < 0 || giorno < 0 || ora < 0 || ora > 23)
        return std::nullopt;
    const QDate data(anno, mese, giorno);
    if (!data.isValid())
        return std::nullopt;
    return daOrologio(data, ora);
}

QDateTime Inizio(qint64 giorno, const QTimeZone& fuso) {
    return QDateTime(QDate::fromJulianDay(giorno), QTime(OraInizio, 0), fuso);
}

} // namespace giorni

namespace ritenzione {

namespace {
const QString kChiave = QStringLiteral("RitenzioneDesiderata");
}

double Leggi() {
    bool ok = false;
    const double v = platform::Settings::Leggi(kChiave, QString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return Predefinita;
    return std::clamp(v, Minima, Massima);
}

void Scrivi(double valore) {
    platform::Settings::Scrivi(kChiave, QString::number(std::clamp(valore, Minima, Massima), 'f', 2));
}

} // namespace ritenzione

namespace {

QSqlQuery interroga(cStorico& storico, const QString& sql) {
    QSqlQuery q(storico.Database());
    q.setForwardOnly(true);
    q.exec(sql);
    return q;
}

// Answers and the last answer's row in the file (the count walks the small index of the
// answers, not the rows).
bool contaRisposte(cStorico& storico, qint64& risposte, qint64& ultima) {
    QSqlQuery q = interroga(storico, QStringLiteral("SELECT (SELECT count(*) FROM answer),"
                                                    " (SELECT coalesce(max(id), 0) FROM answer)"));
    if (!q.isActive() || !q.next())
        return false;
    risposte = q.value(0).toLongLong();
    ultima = q.value(1).toLongLong();
    return true;
}

struct Copertura {
    qint64 risposte = -1;
    qint64 ultima = -1;
    QString parametri;
};

std::optional<Copertura> copertura(cStorico& storico) {
    QSqlQuery q = interroga(
        storico, QStringLiteral("SELECT answers, last_answer_id, parameters FROM memory_meta WHERE id = 1"));
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return Copertura{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()};
}

// The kept states cover these answers with these parameters (none answered: any parameters).
bool copre(const Copertura& c, qint64 risposte, qint64 ultima, const QString& parametri) {
    return c.risposte == risposte && c.ultima == ultima && (risposte == 0 || c.parametri == parametri);
}

bool scriviCopertura(cStorico& storico, qint64 risposte, qint64 ultima, const QString& parametri) {
    QSqlQuery q(storico.Database());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO memory_meta (id, answers, last_answer_id, parameters)"
                             " VALUES (1, ?, ?, ?)"));
    q.addBindValue(risposte);
    q.addBindValue(ultima);
    q.addBindValue(parametri);
    return q.exec();
}

} // namespace

cMemoria::cMemoria(const fsrs::Parametri& w) : m_modello(w) {}

const cMemoriaQuesito* cMemoria::Quesito(qint32 codice) const {
    const auto it = m_quesiti.constFind(codice);
    return it == m_quesiti.cend() ? nullptr : &*it;
}

void cMemoria::Applica(qint32 codice, const QString& argomento, qint64 giorno, bool esatta) {
    applica(m_quesiti[codice], codice, argomento, giorno, esatta);
}

void cMemoria::applica(cMemoriaQuesito& q, qint32 codice, const QString& argomento, qint64 giorno,
                       bool esatta) const {
    q.Codice = codice;
    q.Argomento = argomento;
    // A clock set back counts as the same day, never as negative days.
    const long trascorsi = q.Risposte == 0 ? 0 : long(std::max<qint64>(0, giorno - q.UltimoGiorno));
    q.Stato = m_modello.Dopo(q.Stato, trascorsi, esatta ? fsrs::Good : fsrs::Again);
    q.UltimoGiorno = q.Risposte == 0 ? giorno : std::max(q.UltimoGiorno, giorno);
    ++q.Risposte;
    q.Errori += esatta ? 0 : 1;
}

double cMemoria::Recupero(const cMemoriaQuesito& q, qint64 oggi) const {
    return m_modello.Recupero(double(oggi - q.UltimoGiorno), q.Stato.Stabilita);
}

qint64 cMemoria::GiornoDovuto(const cMemoriaQuesito& q, double ritenzione) const {
    // The recall of whole days after the last answer falls below the retention from the first
    // whole day at or past the interval; never on the day of the answer itself.
    const double intervallo = m_modello.Intervallo(q.Stato.Stabilita, ritenzione);
    const double giorni = std::clamp(std::ceil(intervallo), 1.0, fsrs::StabilitaMassima * 100);
    return q.UltimoGiorno + qint64(giorni);
}

QString cMemoria::TestoParametri(const fsrs::Parametri& w) {
    // The same parameters are written out at every load and after every answer: the last text
    // is kept, for the very same bits.
    thread_local fsrs::Parametri ultimi{};
    thread_local QString testo;
    if (!testo.isNull() && std::memcmp(ultimi.data(), w.data(), sizeof w) == 0)
        return testo;
    QStringList parti;
    for (double v : w)
        parti << QString::number(v, 'g', 17);
    ultimi = w;
    testo = parti.join(QLatin1Char(','));
    return testo;
}

std::optional<fsrs::Parametri> cMemoria::LeggiParametri(const QString& testo) {
    const QStringList parti = testo.split(QLatin1Char(','));
    if (parti.size() != int(fsrs::NumeroParametri))
        return std::nullopt;
    fsrs::Parametri w{};
    for (size_t i = 0; i < w.size(); ++i) {
        bool ok = false;
        w[i] = parti[qsizetype(i)].toDouble(&ok);
        // Parameters outside the bounds a fit keeps to are not a fit of this program.
        if (!ok || !(w[i] >= fsrs::LimiteInferiore[i] && w[i] <= fsrs::LimiteSuperiore[i]))
            return std::nullopt;
    }
    return w;
}

std::optional<fsrs::Parametri> cMemoria::ParametriAdattati(cStorico& storico) {
    QSqlQuery q = interroga(storico, QStringLiteral("SELECT parameters FROM fsrs_fit WHERE id = 1"));
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return LeggiParametri(q.value(0).toString());
}

bool cMemoria::SalvaParametri(cStorico& storico, const fsrs::Parametri& w, qint64 risposte) {
    QSqlQuery q(storico.Database());
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO fsrs_fit (id, parameters, answers, fitted_at)"
                             " VALUES (1, ?, ?, ?)"));
    q.addBindValue(TestoParametri(w));
    q.addBindValue(risposte);
    q.addBindValue(TestoIstante(QDateTime::currentDateTime()));
    return q.exec();
}

bool cMemoria::Carica(cStorico& storico, bool adattati) {
    m_quesiti.clear();
    m_ricalcolato = false;
    if (!storico.Aperto())
        return false;
    if (adattati)
        if (const auto w = ParametriAdattati(storico))
            m_modello = fsrs::cFsrs(*w);
    if (daTabella(storico))
        return true;
    if (!Ricalcola(storico))
        return false;
    scriviTabella(storico);
    return true;
}

bool cMemoria::daTabella(cStorico& storico) {
    qint64 risposte = 0, ultima = 0;
    std::optional<Copertura> c;
    {
        // The cover and the answers it is measured against, in one statement.
        QSqlQuery q = interroga(storico, QStringLiteral("SELECT answers, last_answer_id, parameters,"
                                                        " (SELECT count(*) FROM answer),"
                                                        " (SELECT coalesce(max(id), 0) FROM answer)"
                                                        " FROM memory_meta WHERE id = 1"));
        if (q.isActive() && q.next()) {
            c = Copertura{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()};
            risposte = q.value(3).toLongLong();
            ultima = q.value(4).toLongLong();
        }
    }
    if (!c || !copre(*c, risposte, ultima, TestoParametri(m_modello.W())))
        return false;
    QSqlQuery q = interroga(
        storico,
        QStringLiteral("SELECT codice, topic, stability, difficulty, last_day, reviews, lapses FROM memory"));
    if (!q.isActive())
        return false;
    // Each question kept has at least one answer: a short history needs no room for a whole bank.
    m_quesiti.reserve(qsizetype(std::min<qint64>(risposte, 50000)));
    while (q.next()) {
        cMemoriaQuesito m;
        m.Codice = q.value(0).toInt();
        m.Argomento = q.value(1).toString();
        m.Stato.Stabilita = std::clamp(q.value(2).toDouble(), fsrs::StabilitaMinima, fsrs::StabilitaMassima);
        m.Stato.Difficolta = std::clamp(q.value(3).toDouble(), 1.0, 10.0);
        m.UltimoGiorno = q.value(4).toLongLong();
        m.Risposte = q.value(5).toInt();
        m.Errori = q.value(6).toInt();
        if (m.Risposte <= 0)
            return false; // not a row this program writes
        m_quesiti.insert(m.Codice, m);
    }
    return q.lastError().type() == QSqlError::NoError;
}

bool cMemoria::Ricalcola(cStorico& storico) {
    m_quesiti.clear();
    m_ricalcolato = true;
    QSqlQuery q = interroga(
        storico, QStringLiteral("SELECT codice, topic, is_right, answered_at FROM answer ORDER BY id"));
    if (!q.isActive())
        return false;
    // Codes are a bank's question numbers, small and dense: a list by code is filled far faster
    // than the hash (a million answers land at random among the questions); a code out of its
    // range goes to the hash.
    constexpr qint32 kCodiciInLista = 1 << 18;
    std::vector<cMemoriaQuesito> perCodice;
    while (q.next()) {
        const QString quando = q.value(3).toString();
        std::optional<qint64> giorno = giorni::GiornoTesto(quando);
        if (!giorno) {
            // Another form of time (or none): read in full; a time that cannot be read at all
            // leaves the answer out of the model rather than placing it on a made-up day.
            const QDateTime letto = LeggiIstante(quando);
            if (!letto.isValid())
                continue;
            giorno = giorni::Giorno(letto);
        }
        const qint32 codice = q.value(0).toInt();
        if (codice > 0 && codice < kCodiciInLista) {
            if (std::size_t(codice) >= perCodice.size())
                perCodice.resize(std::min(std::max(std::size_t(codice) + 1, perCodice.size() * 2),
                                          std::size_t(kCodiciInLista)));
            applica(perCodice[std::size_t(codice)], codice, q.value(1).toString(), *giorno,
                    q.value(2).toInt() != 0);
        } else {
            Applica(codice, q.value(1).toString(), *giorno, q.value(2).toInt() != 0);
        }
    }
    if (q.lastError().type() != QSqlError::NoError) {
        m_quesiti.clear();
        return false;
    }
    std::size_t risposte = 0;
    for (const cMemoriaQuesito& m : perCodice)
        risposte += m.Risposte > 0 ? 1 : 0;
    m_quesiti.reserve(qsizetype(risposte) + m_quesiti.size());
    for (cMemoriaQuesito& m : perCodice)
        if (m.Risposte > 0)
            m_quesiti.insert(m.Codice, std::move(m));
    return true;
}

void cMemoria::scriviTabella(cStorico& storico) const {
    // The states are a copy of what the answers say: a file that cannot take them is read in full
    // again next time, nothing more.
    QSqlDatabase db = storico.Database();
    qint64 risposte = 0, ultima = 0;
    if (!contaRisposte(storico, risposte, ultima) || !db.transaction())
        return;
    bool ok = QSqlQuery(db).exec(QStringLiteral("DELETE FROM memory"));
    QSqlQuery ins(db);
    ok =
        ok && ins.prepare(QStringLiteral("INSERT INTO memory (codice, topic, stability, difficulty, last_day,"
                                         " reviews, lapses) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (auto it = m_quesiti.cbegin(); ok && it != m_quesiti.cend(); ++it) {
        ins.bindValue(0, it->Codice);
        ins.bindValue(1, it->Argomento.isNull() ? QStringLiteral("") : it->Argomento);
        ins.bindValue(2, it->Stato.Stabilita);
        ins.bindValue(3, it->Stato.Difficolta);
        ins.bindValue(4, it->UltimoGiorno);
        ins.bindValue(5, it->Risposte);
        ins.bindValue(6, it->Errori);
        ok = ins.exec();
    }
    ok = ok && scriviCopertura(storico, risposte, ultima, TestoParametri(m_modello.W()));
    if (!ok || !db.commit())
        db.rollback();
}

bool cMemoria::Registra(cStorico& storico, const cRispostaStorico& r, qint64 idRisposta) {
    QSqlDatabase db = storico.Database();
    if (!storico.Aperto() || idRisposta <= 0 || !db.transaction())
        return false;
    bool ok = false;
    {
        const auto c = copertura(storico);
        cMemoria m(ParametriAdattati(storico).value_or(fsrs::ParametriPredefiniti));
        const QString parametri = TestoParametri(m.Modello().W());
        // The table covered every answer before this one: the last it took is the row before
        // this one (a look-up, not a count: this runs after every answer). Answers removed since
        // are found by the count of the next full check.
        QSqlQuery prima(db);
        prima.prepare(QStringLiteral("SELECT coalesce(max(id), 0) FROM answer WHERE id < ?"));
        prima.addBindValue(idRisposta);
        ok = c && prima.exec() && prima.next() && prima.value(0).toLongLong() == c->ultima &&
             (c->risposte == 0 || c->parametri == parametri);
        const qint64 risposte = c ? c->risposte + 1 : 0;
        if (ok) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT topic, stability, difficulty, last_day, reviews, lapses FROM "
                                     "memory WHERE codice = ?"));
            q.addBindValue(r.Codice);
            ok = q.exec();
            if (ok && q.next()) {
                cMemoriaQuesito& p = m.m_quesiti[r.Codice];
                p.Codice = r.Codice;
                p.Argomento = q.value(0).toString();
                p.Stato = {q.value(1).toDouble(), q.value(2).toDouble()};
                p.UltimoGiorno = q.value(3).toLongLong();
                p.Risposte = q.value(4).toInt();
                p.Errori = q.value(5).toInt();
            }
        }
        if (ok) {
            m.Applica(r.Codice, r.Argomento, giorni::Giorno(r.Quando), r.Esatta());
            const cMemoriaQuesito& n = m.m_quesiti[r.Codice];
            QSqlQuery up(db);
            up.prepare(QStringLiteral("INSERT OR REPLACE INTO memory (codice, topic, stability, difficulty,"
                                      " last_day, reviews, lapses) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            up.addBindValue(n.Codice);
            up.addBindValue(n.Argomento.isNull() ? QStringLiteral("") : n.Argomento);
            up.addBindValue(n.Stato.Stabilita);
            up.addBindValue(n.Stato.Difficolta);
            up.addBindValue(n.UltimoGiorno);
            up.addBindValue(n.Risposte);
            up.addBindValue(n.Errori);
            ok = up.exec() && scriviCopertura(storico, risposte, idRisposta, parametri);
        }
    }
    if (ok && db.commit())
        return true;
    db.rollback();
    return false;
}
