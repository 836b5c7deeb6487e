// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window and the official simulations: the chart of their scores with the target as
// a line, and the table of tests narrowed to them.
#include "ProvaFinestra.h"

#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModSimulazione.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/runner/frmAndamento.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QTableView>

using namespace prova;

namespace {

// A normal test, then simulations scored 50.5 and 97.25 on 140.
bool Storico(const QString& path) {
    // Fills the store at path with one concluded ordinary test and two official simulations,
    // returning false at the first step that fails, so the caller's QVERIFY stops before any
    // window opens.
    cStorico s;
    if (!s.Apri(path))
        return false;
    const QDateTime base(QDate(2026, 3, 1), QTime(9, 0), Qt::OffsetFromUTC, 3600);
    cProvaStorico p;
    p.Inizio = base;
    p.Numero = 1;
    // NuovaProva returns the new test's id, and zero counts as failure in the check below.
    const qint64 normale = s.NuovaProva(p);
    cRispostaStorico r;
    r.IdProva = normale;
    r.Posizione = 1;
    r.Codice = 1;
    // The answer given equals the correct one, so this one answer counts as right.
    r.Data = r.Corretta = 2;
    r.Quando = base.addSecs(30);
    if (!normale || !s.RegistraRisposta(r) || !s.ConcludiProva(normale, base.addSecs(30)))
        return false;
    // 50.5 and 97.25 are not whole numbers, so the chart must carry the scores unrounded.
    const double punti[] = {50.5, 97.25};
    for (int i = 0; i < 2; ++i) {
        cProvaStorico sim;
        // Days 1 and 2 after the ordinary test, so the chart's points follow this order.
        sim.Inizio = base.addDays(i + 1);
        sim.Fine = sim.Inizio.addSecs(3 * 3600);
        // Only these two tests carry OrdineSimulazioneUfficiale, which is what the filter and the
        // chart select on.
        sim.Ordine = OrdineSimulazioneUfficiale;
        sim.Numero = 140;
        cPunteggioStorico punteggio;
        punteggio.Punteggio = punti[i];
        punteggio.Massimo = 140;
        if (s.RegistraProvaCompleta(sim, {r}, punteggio) == 0)
            return false;
    }
    return true;
}

} // namespace

class TestFrmAndamentoSimulazioni : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row runs graficoEFiltro once: without a target, and with a target of 90.
    void graficoEFiltro_data() {
        QTest::addColumn<bool>("conObiettivo");
        QTest::newRow("senza obiettivo") << false;
        QTest::newRow("con obiettivo") << true;
    }
    void graficoEFiltro() {
        QFETCH(bool, conObiettivo);
        Ambiente amb;
        const QString path = amb.Percorso(QStringLiteral("storico.sqlite"));
        QVERIFY(Storico(path));
        cRegoleSimulazione regole;
        // 90 lies between the two scores, so the target line separates them.
        if (conObiettivo)
            regole.Obiettivo = 90;
        // Written before the window is built, because frmAndamento takes the target from the rules
        // when it opens.
        regole.Scrivi();
        frmAndamento f(nullptr, path, QDate(2026, 3, 31));
        f.show();
        QVERIFY(f.grSimulazioni->isVisible());
        QCOMPARE(f.grSimulazioni->chart()->title(), QStringLiteral("Simulazioni ufficiali"));
        const auto serie = f.grSimulazioni->chart()->series();
        // The target adds a second series, after the scores.
        QCOMPARE(serie.size(), conObiettivo ? 2 : 1);
        auto* punti = qobject_cast<QLineSeries*>(serie[0]);
        QVERIFY(punti);
        QCOMPARE(punti->count(), 2);
        QCOMPARE(punti->at(0).y(), 50.5);
        QCOMPARE(punti->at(1).y(), 97.25);
        if (conObiettivo) {
            auto* obiettivo = qobject_cast<QLineSeries*>(serie[1]);
            QCOMPARE(obiettivo->name(), QStringLiteral("Obiettivo (90)"));
            // The target line is flat, at 90 at both ends.
            QCOMPARE(obiettivo->at(0).y(), 90.0);
            QCOMPARE(obiettivo->at(1).y(), 90.0);
        }
        // The table starts with all three tests: one ordinary test and two simulations.
        QCOMPARE(f.lvProve->model()->rowCount(), 3);
        f.ckSoloSimulazioni->setChecked(true);
        // With the box checked, only the two simulations remain, and column 2 names their kind.
        QCOMPARE(f.lvProve->model()->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            QCOMPARE(f.lvProve->model()->index(r, 2).data().toString(),
                     QStringLiteral("SIMULAZIONE UFFICIALE"));
        f.ckSoloSimulazioni->setChecked(false);
        QCOMPARE(f.lvProve->model()->rowCount(), 3);
    }

    void senzaSimulazioniNessunGrafico() {
        Ambiente amb;
        const QString path = amb.Percorso(QStringLiteral("storico.sqlite"));
        {
            // The block ends the store's scope before frmAndamento opens the same file.
            cStorico s;
            QVERIFY(s.Apri(path));
            cProvaStorico p;
            p.Inizio = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
            QVERIFY(s.NuovaProva(p) > 0);
        }
        frmAndamento f(nullptr, path, QDate(2026, 3, 31));
        f.show();
        // With no simulation in the store, the chart and the filter box stay hidden even after
        // show().
        QVERIFY(!f.grSimulazioni->isVisible());
        QVERIFY(!f.ckSoloSimulazioni->isVisible());
    }
};

QTEST_MAIN(TestFrmAndamentoSimulazioni)
#include "tst_frmandamento_simulazioni.moc"
