// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a past test: the answers come back in the order the test showed them, so the
// recorded letters point at the texts the user saw, even though the bank is read afresh unmixed.
#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "trainer/logic/storico/ModRevisione.h"

#include <QtTest>

namespace {

QByteArray Codifica(const QString& testo) {
    return ModEncoding::EncodeBytes(ModCodepage::ACp1252(testo));
}

// Three questions of four answers, "Risposta k-s", the correct one in slot 1.
std::unique_ptr<cDocumento> Banca() {
    auto doc = std::make_unique<cDocumento>();
    doc->SetNumRisposte(4);
    const cArgomentoPtr a = doc->Argomenti().Add(QStringLiteral("Cardiologia"));
    for (int k = 1; k <= 3; ++k) {
        cQuesitoPtr q = doc->Quesiti().Add(k);
        q->IDGazzetta = 100 + k;
        q->Argomento = a;
        q->RispostaCorretta = 1;
        q->Descrizione = Codifica(QStringLiteral("Domanda %1").arg(k));
        for (int s = 1; s <= 4; ++s)
            q->SetRisposta(s, Codifica(QStringLiteral("Risposta %1-%2").arg(k).arg(s)));
    }
    return doc;
}

// An answer as the test window records it: the texts in the order shown (a permutation of the
// bank's slots), the letters as shown.
cRispostaStorico Data(const cDocumento& banca, int codice, int posizione, QList<int> ordine, int data) {
    const cQuesitoPtr q = banca.Quesiti().ItemByCodice(codice);
    cRispostaStorico r;
    r.Posizione = posizione;
    r.Codice = codice;
    QList<QByteArray> testi;
    for (int slot : ordine)
        testi << q->Risposta(slot);
    r.Impronte = ImpronteRisposte(testi);
    r.Corretta = int(ordine.indexOf(q->RispostaCorretta)) + 1;
    r.Data = data;
    return r;
}

} // namespace

class tst_revisione : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordineMostratoRicostruito() {
        const auto banca = Banca();
        const QList<cRispostaStorico> risposte{
            Data(*banca, 2, 1, {3, 1, 4, 2}, 2), // right: the bank's slot 1 was shown as B
            Data(*banca, 1, 2, {4, 2, 3, 1}, 1), // wrong: D was right
            Data(*banca, 3, 3, {1, 2, 3, 4}, 3), // wrong, unmixed
        };
        const QList<cVoceRevisione> v = ModRevisione::Componi(risposte, banca.get());
        QCOMPARE(v.size(), 3);
        QCOMPARE(v[0].Domanda, QStringLiteral("Domanda 2"));
        QCOMPARE(v[0].Risposte,
                 (QStringList{"Risposta 2-3", "Risposta 2-1", "Risposta 2-4", "Risposta 2-2"}));
        QCOMPARE(ModRevisione::Lettera(v[0].Data), QStringLiteral("B"));
        QCOMPARE(ModRevisione::Lettera(v[0].Corretta), QStringLiteral("B"));
        QVERIFY(v[0].Esatta);
        QVERIFY(v[0].OrdineNoto);
        QCOMPARE(v[1].Risposte.at(v[1].Data - 1), QStringLiteral("Risposta 1-4"));
        QCOMPARE(v[1].Risposte.at(v[1].Corretta - 1), QStringLiteral("Risposta 1-1"));
        QCOMPARE(ModRevisione::Lettera(v[1].Corretta), QStringLiteral("D"));
        QVERIFY(!v[1].Esatta);
        QCOMPARE(v[2].Risposte.first(), QStringLiteral("Risposta 3-1"));

        const QList<cVoceRevisione> errate = ModRevisione::Componi(risposte, banca.get(), true);
        QCOMPARE(errate.size(), 2);
        QCOMPARE(errate[0].Posizione, 2);
        QCOMPARE(errate[1].Posizione, 3);
    }

    void ordineNonRicostruibile_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("bank text changed since") << 0;
        QTest::newRow("question gone from the bank") << 1;
        QTest::newRow("bank unreadable") << 2;
    }
    void ordineNonRicostruibile() {
        QFETCH(int, caso);
        auto banca = Banca();
        cRispostaStorico r = Data(*banca, 2, 1, {2, 1, 4, 3}, 3);
        if (caso == 0)
            banca->Quesiti().ItemByCodice(2)->SetRisposta(4, Codifica(QStringLiteral("Riscritta")));
        if (caso == 1)
            r.Codice = 99;
        const QList<cVoceRevisione> v = ModRevisione::Componi({r}, caso == 2 ? nullptr : banca.get());
        QCOMPARE(v.size(), 1);
        QVERIFY(!v[0].OrdineNoto);
        // The letters stay as recorded.
        QCOMPARE(ModRevisione::Lettera(v[0].Data), QStringLiteral("C"));
        QCOMPARE(ModRevisione::Lettera(v[0].Corretta), QStringLiteral("B"));
        QCOMPARE(v[0].Risposte.size(), caso == 0 ? 4 : 0);
        QCOMPARE(v[0].Domanda.isEmpty(), caso != 0);
    }
};

QTEST_GUILESS_MAIN(tst_revisione)
#include "tst_revisione.moc"
