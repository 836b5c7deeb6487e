// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary answers in a sound history file, as another program or a hand edit could leave them:
// one line each, "code,right,time,topic" (the time any text at all), the first line the fitted
// parameters. The memory computed from them is the same whether read from every answer or from the
// table kept beside them, and every state stays within the model's bounds: stability 0.001..36500,
// difficulty 1..10, recall 0..1, a question falling due after its last answer.

#include "FuzzStorico.h"

#include "trainer/logic/cAdattamento.h"
#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cmath>

namespace {

void verificaStati(const cMemoria& m) {
    for (const cMemoriaQuesito& q : m.Quesiti()) {
        fuzz::Verifica(q.Stato.Stabilita >= fsrs::StabilitaMinima &&
                       q.Stato.Stabilita <= fsrs::StabilitaMassima);
        fuzz::Verifica(q.Stato.Difficolta >= 1 && q.Stato.Difficolta <= 10);
        for (double r : {0.70, 0.90, 0.97}) {
            fuzz::Verifica(m.GiornoDovuto(q, r) > q.UltimoGiorno);
            const double recupero = m.Recupero(q, q.UltimoGiorno + 3);
            fuzz::Verifica(recupero >= 0 && recupero <= 1);
        }
    }
}

} // namespace

namespace {

// One history for the whole run, emptied before each input: the memory is computed from the rows,
// and a file opened anew for each input spent two fifths of the time in opening and closing it
// (the opening is fuzz_storico_scrittura's). An input that fails is run again alone in a new
// process, on a new file holding the same rows.
cStorico& Storico() {
    static cStorico* const s = [] {
        auto* nuovo = new cStorico; // lives as long as the process
        cStorico::test::SetAttesaBlocco(0);
        fuzz::Verifica(
            nuovo->Apri(QDir(fuzz::Cartella().path()).filePath(QStringLiteral("qrv27.history.sqlite"))));
        return nuovo;
    }();
    return *s;
}

// Each input starts from the rows of a new history (the memory's cover is one of them): every
// table emptied, the tests last (the other rows may point at them), then what a new history holds
// put back from a copy taken at the start.
const QStringList& Svuotamento() {
    static const QStringList istruzioni = [] {
        QStringList tabelle, svuota, rimetti;
        QSqlQuery q(Storico().Database());
        fuzz::Verifica(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"
                                             " AND name NOT LIKE 'sqlite%' ORDER BY name = 'test', name")));
        while (q.next())
            tabelle << q.value(0).toString();
        fuzz::Verifica(tabelle.contains(QStringLiteral("answer")) &&
                       tabelle.last() == QStringLiteral("test"));
        for (const QString& t : tabelle) {
            svuota << QStringLiteral("DELETE FROM main.\"%1\"").arg(t);
            QSqlQuery righe(Storico().Database());
            if (righe.exec(QStringLiteral("SELECT count(*) FROM main.\"%1\"").arg(t)) && righe.next() &&
                righe.value(0).toLongLong() > 0) {
                fuzz::Verifica(
                    QSqlQuery(Storico().Database())
                        .exec(QStringLiteral("CREATE TEMP TABLE \"nuovo_%1\" AS SELECT * FROM main.\"%1\"")
                                  .arg(t)));
                rimetti << QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM temp.\"nuovo_%1\"").arg(t);
            }
        }
        return svuota + rimetti;
    }();
    return istruzioni;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PreparaStorico();
    Svuotamento();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> righe =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    {
        cStorico& s = Storico();
        // One transaction for all the rows: the file is the same as with one per answer, without a
        // commit to the journal for each.
        fuzz::Verifica(s.Database().transaction());
        for (const QString& istruzione : Svuotamento())
            fuzz::Verifica(QSqlQuery(s.Database()).exec(istruzione));
        cProvaStorico p;
        p.Inizio = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        const qint64 id = s.NuovaProva(p);
        fuzz::Verifica(id > 0);
        QSqlQuery fit(s.Database());
        fit.prepare(QStringLiteral("INSERT INTO fsrs_fit VALUES (1, ?, 0, '')"));
        fit.addBindValue(QString::fromLatin1(righe.value(0)));
        fit.exec();
        QSqlQuery q(s.Database());
        q.prepare(QStringLiteral("INSERT INTO answer (test_id, position, codice, topic, gazzetta, given,"
                                 " correct, is_right, answered_at, seconds, shown)"
                                 " VALUES (?, ?, ?, ?, 0, 1, 1, ?, ?, 0, '')"));
        const auto testo = [](const QByteArray& b) {
            return b.isEmpty() ? QStringLiteral("") : QString::fromLatin1(b);
        };
        for (qsizetype i = 1; i < righe.size() && i < 200; ++i) {
            const QList<QByteArray> campi = righe[i].split(',');
            q.bindValue(0, id);
            q.bindValue(1, int(i));
            q.bindValue(2, campi.value(0).toInt());
            // A missing field is an empty text, as the program writes it, never a NULL.
            q.bindValue(3, testo(campi.value(3)));
            q.bindValue(4, campi.value(1).toInt() != 0 ? 1 : 0);
            q.bindValue(5, testo(campi.value(2)));
            fuzz::Verifica(q.exec());
        }
        fuzz::Verifica(s.Database().commit());
        fit = QSqlQuery();
        q = QSqlQuery();
        // The memory is read through the connection that wrote the answers: opening the history
        // for reading is the progress target's (fuzz_storico), and a second connection here
        // parsed the whole schema again for every input.
        cMemoria ricalcolata;
        fuzz::Verifica(ricalcolata.Carica(s));
        // Answers written behind the memory's back are replayed; a history with none is covered as made.
        fuzz::Verifica(ricalcolata.Ricalcolato() == (righe.size() > 1));
        verificaStati(ricalcolata);
        cMemoria tenuta;
        fuzz::Verifica(tenuta.Carica(s));
        fuzz::Verifica(!tenuta.Ricalcolato());
        fuzz::Verifica(tenuta.Quesiti().size() == ricalcolata.Quesiti().size());
        fsrs::cRisposte risposte;
        for (const cMemoriaQuesito& q : ricalcolata.Quesiti()) {
            const cMemoriaQuesito* t = tenuta.Quesito(q.Codice);
            fuzz::Verifica(t && t->Stato.Stabilita == q.Stato.Stabilita &&
                           t->Stato.Difficolta == q.Stato.Difficolta && t->UltimoGiorno == q.UltimoGiorno &&
                           t->Risposte == q.Risposte);
            risposte.NuovoQuesito();
            for (int i = 0; i < q.Risposte; ++i)
                risposte.Aggiungi(q.UltimoGiorno - q.Risposte + i, i % 2 == 0);
        }
        const fsrs::cMisura misura = fsrs::Misura(risposte, fsrs::ParametriPredefiniti);
        fuzz::Verifica(std::isfinite(misura.LogLoss) && std::isfinite(misura.RmseBins));
    }
    // The history's connection, and no other left behind.
    fuzz::Verifica(QSqlDatabase::connectionNames().size() == 1);
    return 0;
}
