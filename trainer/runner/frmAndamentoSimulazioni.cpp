// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's part of the official simulation: the chart "Simulazioni ufficiali" (each
// simulation's score on the official scale over time, the target as a line) and the table of tests
// narrowed to the simulations.
#include "trainer/runner/frmAndamento.h"
#include "trainer/runner/frmAndamentoAspetto.h"

#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModSimulazione.h"
#include "trainer/logic/storico/cStorico.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QSplitter>
#include <QValueAxis>
#include <algorithm>

namespace {

const QColor kPunteggio(0, 0, 128);
const QColor kObiettivo(200, 0, 0);

} // namespace

// The box goes into the top row `alto`. The chart view is only parented to `lato` and given its
// minimum size here, so placing it is left to the caller. Toggling the box rebuilds the table
// through MostraSoloSimulazioni.
void frmAndamento::CostruisciSimulazioni(QWidget* lato, QBoxLayout* alto) {
    ckSoloSimulazioni = new QCheckBox(QStringLiteral("Solo le simulazioni ufficiali"), this);
    ckSoloSimulazioni->setObjectName(QStringLiteral("ckSoloSimulazioni"));
    ckSoloSimulazioni->setStyleSheet(QStringLiteral("QCheckBox { color: #ffffc0; font-weight: bold; }"));
    alto->addWidget(ckSoloSimulazioni);
    connect(ckSoloSimulazioni, &QCheckBox::toggled, this, [this](bool solo) { MostraSoloSimulazioni(solo); });

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Simulazioni ufficiali"));
    QFont f = chart->titleFont();
    f.setBold(true);
    f.setPointSizeF(10);
    chart->setTitleFont(f);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    grSimulazioni = new QChartView(chart, lato);
    grSimulazioni->setObjectName(QStringLiteral("grSimulazioni"));
    grSimulazioni->setRenderHint(QPainter::Antialiasing);
    grSimulazioni->setMinimumSize(andamento::kMinimoGrafico);
}

// Reloads both lists from scratch. A null history leaves no scores, which hides the chart at the
// next DisegnaSimulazioni.
void frmAndamento::CaricaSimulazioni(const cStorico* storico) {
    m_punteggi = storico ? storico->Punteggi() : QList<cPunteggioStorico>{};
    m_soloSimulazioni.clear();
    // Only rows of m_modello whose Ordine is the official simulation are kept, in the model's
    // order.
    for (const cRigaProva& r : m_modello.Prove())
        if (r.Ordine == OrdineSimulazioneUfficiale)
            m_soloSimulazioni << r;
}

void frmAndamento::DisegnaSimulazioni() {
    QChart* c = grSimulazioni->chart();
    // removeAllSeries frees the series, while removeAxis hands each axis back to the caller, hence
    // the delete. Without it, every redraw would leave the old axes behind.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    // Only a history with simulations shows the chart and the box that narrows the table to them.
    const bool ci = !m_punteggi.isEmpty();
    grSimulazioni->setVisible(ci);
    ckSoloSimulazioni->setVisible(ci);
    if (!ci)
        return;

    auto* punti = new QLineSeries;
    punti->setName(QStringLiteral("Punteggio"));
    punti->setPen(QPen(kPunteggio, 2));
    punti->setPointsVisible(true);
    // Both bounds start at 0, so the y axis always includes zero. massimo also takes each
    // simulation's Massimo so the full scale shows: scores 12 and 30 out of 50 give an axis from 0
    // to 50.
    double minimo = 0, massimo = 0;
    for (const cPunteggioStorico& p : m_punteggi) {
        // A simulation with no valid end time is placed at its start.
        const QDateTime quando = p.Fine.isValid() ? p.Fine : p.Inizio;
        punti->append(double(quando.toMSecsSinceEpoch()), p.Punteggio);
        minimo = std::min(minimo, p.Punteggio);
        massimo = std::max({massimo, p.Punteggio, p.Massimo});
    }
    c->addSeries(punti);
    // The x range runs from the first to the last point in list order.
    const QDateTime da = QDateTime::fromMSecsSinceEpoch(qint64(punti->at(0).x()));
    const QDateTime a = QDateTime::fromMSecsSinceEpoch(qint64(punti->at(punti->count() - 1).x()));
    // Both ends are padded by a twentieth of the span, and by at least an hour. A span of 40 days
    // (3,456,000 s) gives 172,800 s, two days; a single simulation (span 0) gets one hour on each
    // side.
    const qint64 margine = qMax<qint64>(3600, da.secsTo(a) / 20);

    QList<QAbstractSeries*> serie{punti};
    const cRegoleSimulazione regole = cRegoleSimulazione::Leggi();
    if (regole.Obiettivo) {
        auto* obiettivo = new QLineSeries;
        obiettivo->setName(
            QStringLiteral("Obiettivo (%1)").arg(ModSimulazione::TestoPunti(*regole.Obiettivo)));
        obiettivo->setPen(QPen(kObiettivo, 2, Qt::DashLine));
        // The target line spans the whole padded x range, so it runs from one edge of the chart to
        // the other.
        obiettivo->append(double(da.addSecs(-margine).toMSecsSinceEpoch()), *regole.Obiettivo);
        obiettivo->append(double(a.addSecs(margine).toMSecsSinceEpoch()), *regole.Obiettivo);
        minimo = std::min(minimo, *regole.Obiettivo);
        massimo = std::max(massimo, *regole.Obiettivo);
        c->addSeries(obiettivo);
        serie << obiettivo;
    }
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd/MM/yy"));
    x->setTickCount(5);
    x->setRange(da.addSecs(-margine), a.addSecs(margine));
    c->addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    // When minimo equals massimo (everything zero), the range widens to minimo + 1 so the axis is
    // not empty.
    y->setRange(minimo, massimo > minimo ? massimo : minimo + 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(QStringLiteral("punti"));
    c->addAxis(y, Qt::AlignLeft);
    // Each series is attached to both axes only after the axes are on the chart.
    for (QAbstractSeries* s : serie) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

// The flag is not used here: RiempiTabella rebuilds the table in full.
void frmAndamento::MostraSoloSimulazioni(bool) {
    RiempiTabella();
}
