// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cArgomenti.h"
#include "bank/cQuesiti.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"

#include <QtTest>

namespace {
// Expects f() to throw cErrore with the given number.
template <typename F> void attendiErrore(F f, int numero) {
    // Only cErrore is caught here; any other exception passes on to the calling test.
    try {
        f();
    } catch (const cErrore& e) {
        // A failed QCOMPARE or QFAIL returns only from this helper, so the calling test records
        // the failure and still runs its next line.
        QCOMPARE(e.Numero(), numero);
        return;
    }
    QFAIL(qPrintable(QString("expected error %1, nothing was thrown").arg(numero)));
}

// Slot k gets the text T followed by its digit, so after a shuffle each text still tells which
// slot it started in.
cQuesitoPtr quesito(cQuesiti& c, qint32 codice, qint32 corretta) {
    auto q = c.Add(codice);
    q->RispostaCorretta = corretta;
    for (int k = 1; k <= 5; ++k)
        q->SetRisposta(k, QByteArray("T") + char('0' + k));
    return q;
}
} // namespace

class tst_records : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The second Add differs only in case and hands back the same topic. Codes therefore go to
    // distinct names in order, so Pediatria is second and gets 2. Item throws where SafeItem
    // returns null.
    void argomentiKeyedWithoutCase() {
        cArgomenti a;
        auto x = a.Add("Cardiologia");
        auto y = a.Add("CARDIOLOGIA");
        QCOMPARE(x.get(), y.get());
        QCOMPARE(a.Count(), 1);
        QCOMPARE(a.Add("Pediatria")->Codice, 2);
        QCOMPARE(a.Item("pediatria")->Codice, 2);
        QVERIFY(!a.SafeItem(3));
        QVERIFY(!a.SafeItem("Nessuno"));
        attendiErrore([&] { a.Item(0); }, Err::SubscriptOutOfRange);
        attendiErrore([&] { a.Item("Nessuno"); }, Err::InvalidProcedureCall);
    }

    void quesitiKeysAndDuplicates() {
        cQuesiti c;
        auto q = c.Add(12);
        QCOMPARE(c.Item("cod12").get(), q.get());
        QCOMPARE(c.Item(1).get(), q.get());
        attendiErrore([&] { c.Add(12); }, Err::DuplicateKey);
        attendiErrore([&] { c.AddObject(q); }, Err::DuplicateKey);
        QCOMPARE(c.Count(), 1);
        // The key is matched as text, so a zero-padded code finds nothing.
        attendiErrore([&] { c.Item("cod012"); }, Err::InvalidProcedureCall);
        attendiErrore([&] { c.Item(2); }, Err::SubscriptOutOfRange);
        attendiErrore([&] { q->Risposta(6); }, Err::SubscriptOutOfRange);

        // A derived collection shares the record, but not the keys of what it does not hold.
        cQuesiti derivata;
        // The same pointer sits in both collections, so a change made through one shows in the
        // other.
        derivata.AddObject(q);
        derivata.Item(1)->RispostaData = 3;
        QCOMPARE(c.Item(1)->RispostaData, 3);
        c.Add(7);
        // Code 7 entered c after derivata took q, so derivata has no key for it.
        QVERIFY(!derivata.ItemByCodice(7));

        // Selections find their questions by code and refuse a code they hold, whatever was
        // added or looked up before.
        for (int i = 0; i < 300; ++i)
            c.Add(1000 + 3 * i);
        // c now holds 302 questions in the order 12, 7, 1000, 1003, ..., 1897. The codes looked up
        // below, 1051 and 1600, are the 20th and 203rd of these.
        const cQuesiti scelte[] = {c.GetRandomized(), c.GetFirstN(250), c.EliminaQuesitiAnnullati()};
        for (cQuesiti s : scelte) {
            QVERIFY(s.ItemByCodice(1000 + 3 * 17));
            QCOMPARE(s.ItemByCodice(1000 + 3 * 17)->Codice, 1000 + 3 * 17);
            // 1001 is not 1000 plus a multiple of 3, so no selection holds it until it is added
            // below.
            QVERIFY(!s.ItemByCodice(1001));
            attendiErrore([&] { s.AddObject(c.ItemByCodice(1000 + 3 * 200)); }, Err::DuplicateKey);
            s.Add(1001);
            attendiErrore([&] { s.Add(1001); }, Err::DuplicateKey);
            // Code 7 entered c before the selections were made, so each selection already holds
            // it.
            attendiErrore([&] { s.Add(7); }, Err::DuplicateKey);
            // The question just added is the last one, found alike by its key and by position
            // Count().
            QCOMPARE(s.Item("cod1001").get(), s.Item(s.Count()).get());
        }
    }

    void digitStrings() {
        cQuesiti c;
        for (int i = 1; i <= 3; ++i)
            quesito(c, i, 1);
        QCOMPARE(c.RisposteDate(), QByteArray("000"));
        c.SetRisposteDate("305");
        QCOMPARE(c.Item(1)->RispostaData, 3);
        QCOMPARE(c.Item(2)->RispostaData, 0);
        QCOMPARE(c.Item(3)->RispostaData, 5);
        QCOMPARE(c.RisposteDate(), QByteArray("305"));

        // A short text updates the questions it reaches, then fails.
        attendiErrore([&] { c.SetRisposteDate("12"); }, Err::TypeMismatch);
        // The short text set the first two questions to 1 and 2 and left the third at 5.
        QCOMPARE(c.RisposteDate(), QByteArray("125"));
        // The 2 reaches question 1 before the x fails; the other two keep their correct answer of
        // 1, hence 211.
        attendiErrore([&] { c.SetRisposteCorrette("2x4"); }, Err::TypeMismatch);
        QCOMPARE(c.RisposteCorrette(), QByteArray("211"));

        cQuesiti vuota;
        QCOMPARE(vuota.RisposteDate(), QByteArray());
    }

    void countsOfCorrectAnswers() {
        cQuesiti c;
        quesito(c, 1, 2)->RispostaData = 2;
        quesito(c, 2, 2)->RispostaData = 1;
        quesito(c, 3, 4);
        // Only question 1 gave its correct slot (2 and 2); question 2 gave 1 and question 3 gave
        // nothing.
        QCOMPARE(c.NumRisposteEsatte(), 1);
        QCOMPARE(c.NumberOfCorrectAnswers(2), 2);
        QCOMPARE(c.NumberOfCorrectAnswers(4), 1);
    }

    void restoringCorrectSlots() {
        cQuesiti c;
        auto risposto = quesito(c, 1, 1);
        risposto->RispostaData = 2;
        auto nonRisposto = quesito(c, 2, 1);
        // The answered question's correct text moves from slot 1 to slot 3 and trades places with
        // T3. The unanswered one keeps slot 1 and its texts.
        c.SetRisposteCorretteFix("33");
        QCOMPARE(risposto->RispostaCorretta, 3);
        QCOMPARE(risposto->Risposta(3), QByteArray("T1"));
        QCOMPARE(risposto->Risposta(1), QByteArray("T3"));
        QCOMPARE(nonRisposto->RispostaCorretta, 1);
        QCOMPARE(nonRisposto->Risposta(1), QByteArray("T1"));
    }

    void shuffleMovesLettersWithTexts() {
        // A fixed seed makes the 200 shuffles the same on every run.
        platform::Random::SetSeed(42);
        for (int giro = 0; giro < 200; ++giro) {
            cQuesiti c;
            auto q = quesito(c, 1, 2);
            q->RispostaData = 3;
            // Only slots 1 to 4 take part, so slot 5 keeps T5. The correct and given answers
            // follow their texts, and four distinct texts show the slots were permuted.
            q->ShuffleAnswers(4);
            QCOMPARE(q->Risposta(5), QByteArray("T5"));
            QCOMPARE(q->Risposta(q->RispostaCorretta), QByteArray("T2"));
            QCOMPARE(q->Risposta(q->RispostaData), QByteArray("T3"));
            QSet<QByteArray> testi;
            for (int k = 1; k <= 4; ++k)
                testi.insert(q->Risposta(k));
            QCOMPARE(testi.size(), 4);
        }
    }

    void shuffleIsUniform() {
        // Where the text of slot 1 lands over many shuffles of five slots: about 1/5 each.
        platform::Random::SetSeed(7);
        // Indexed by slots 1 to 5; element 0 stays unused.
        int conta[6] = {};
        const int giri = 20000;
        for (int i = 0; i < giri; ++i) {
            cQuesiti c;
            auto q = quesito(c, 1, 1);
            q->ShuffleAnswers(5);
            ++conta[q->RispostaCorretta];
        }
        // Each slot expects 20000 / 5 = 4000 hits, and chi2 sums (hits - 4000)^2 / 4000 over the
        // five slots.
        double chi2 = 0;
        for (int k = 1; k <= 5; ++k) {
            const double atteso = giri / 5.0;
            chi2 += (conta[k] - atteso) * (conta[k] - atteso) / atteso;
        }
        // 4 degrees of freedom: 18.47 is the 0.999 quantile.
        QVERIFY2(chi2 < 18.47, qPrintable(QString("chi-square %1").arg(chi2)));
    }

    void shuffleEdgeCases() {
        cQuesiti c;
        auto q = quesito(c, 1, 2);
        q->ShuffleAnswers(0);
        QCOMPARE(q->Risposta(1), QByteArray("T1"));
        c.NumRisposte = 0;
        // With NumRisposte at 0, the collection-wide shuffle leaves the correct slot at 2.
        c.ShuffleAnswers();
        QCOMPARE(q->RispostaCorretta, 2);
        platform::Random::SetSeed(1);
        // Eight slots are more than the five a question holds, so the shuffle throws.
        attendiErrore([&] { q->ShuffleAnswers(8); }, Err::SubscriptOutOfRange);
    }

    void cloneAndSerial() {
        cArgomenti a;
        cQuesiti c;
        auto q = quesito(c, 5, 3);
        q->Argomento = a.Add("Topic");
        q->Descrizione = "ABCDE";
        q->IDGazzetta = -12;
        q->Difficolta = 2;
        auto k = q->GetClone();
        // The clone drops the topic yet gives the same serial. Its texts are its own, as the
        // change to its slot 1 shows.
        QVERIFY(!k->Argomento);
        QCOMPARE(k->Serial(), q->Serial());
        k->SetRisposta(1, "changed");
        QCOMPARE(q->Risposta(1), QByteArray("T1"));

        // Ten NUL bytes separate the pieces of the serial.
        QCOMPARE(q->Serial().count('\0'), 10);
        cQuesito r;
        r.SetSerial(q->Serial());
        QCOMPARE(r.Serial(), q->Serial());

        // Bad or missing pieces leave their fields unchanged; the rest is still assigned.
        cQuesito s;
        s.Codice = 99;
        s.IDGazzetta = 4;
        // The explicit length of 11 keeps the embedded NULs, giving the pieces abc, testo and 2.
        s.SetSerial(QByteArray("abc\0testo\0"
                               "2",
                               11));
        // abc is no number, so Codice stays 99; the missing pieces leave IDGazzetta at 4.
        QCOMPARE(s.Codice, 99);
        QCOMPARE(s.Descrizione, QByteArray("testo"));
        QCOMPARE(s.RispostaCorretta, 2);
        QCOMPARE(s.IDGazzetta, 4);
    }
};

QTEST_GUILESS_MAIN(tst_records)
#include "tst_records.moc"
