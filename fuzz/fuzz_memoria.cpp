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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PreparaStorico();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SvuotaCartella();
    const QDir cartella(fuzz::Cartella().path());
    const QString path = cartella.filePath(QStringLiteral("qrv27.history.sqlite"));
    const QList<QByteArray> righe =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    cStorico::test::SetAttesaBlocco(0);
    {
        cStorico s;
        fuzz::Verifica(s.Apri(path));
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
        // One transaction for all of them: the file is the same as with one per answer, without a
        // commit to the journal for each.
        fuzz::Verifica(s.Database().transaction());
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
    fuzz::Verifica(QSqlDatabase::connectionNames().isEmpty());
    return 0;
}
