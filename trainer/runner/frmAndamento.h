// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/runner/frmRevisione.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QSplitter;
class QTableView;
class cDocumento;
class QChartView;
class QBoxLayout;

// The progress window: the scores of past tests over time, the topics from the weakest, the answers
// of each day, and the table of past tests with the review of any of them. It reads the history
// file when it opens; charts 1 and 3 and the table follow the topic box.
class frmAndamento : public QDialog {
    Q_OBJECT
public:
    // percorso: the history file; empty: the trainer's own. oggi: the last day of the charts.
    explicit frmAndamento(QWidget* parent = nullptr, const QString& percorso = QString(),
                          const QDate& oggi = QDate::currentDate());
    ~frmAndamento() override;

    const cModelloAndamento& Modello() const { return m_modello; }
    // The sentence shown instead of the charts (empty history, or a history that cannot be read).
    QString Avviso() const;
    bool MostraGrafici() const;

    QComboBox* cbArgomenti = nullptr;
    QTableView* lvProve = nullptr;
    QPushButton* cmdRivedi = nullptr;
    QPushButton* cmdChiudi = nullptr;
    QChartView* grProve = nullptr;
    QChartView* grArgomenti = nullptr;
    QChartView* grAttivita = nullptr;
    // The official simulations (frmAndamentoSimulazioni.cpp): their scores over time with the
    // target as a line, and the table of tests narrowed to them.
    QChartView* grSimulazioni = nullptr;
    QCheckBox* ckSoloSimulazioni = nullptr;
    const QList<cPunteggioStorico>& Punteggi() const { return m_punteggi; }
    // What the memory of each question says: knowledge and coverage per topic, reviews ahead.
    QChartView* grConoscenza = nullptr;
    QChartView* grRipassi = nullptr;

    // The test of the selected row, 0 when none.
    qint64 ProvaSelezionata() const;
    // The review of a test, not shown yet (the bank is read once, at the first review).
    frmRevisione* CreaRevisione(qint64 idProva);
    // "Rivedi" and a double click: the review of the selected test, modal.
    void Rivedi();
    // The bank's topics, so that those never practised show in the topics chart too.
    void ImpostaArgomentiBanca(const QStringList& argomenti);
    // Charts 1 and 3 for the topic in the box.
    void AggiornaFiltrati();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void CostruisciControlli();
    void TastieraTabella();
    QString FiltroArgomento() const;
    QStringList MaiPraticati() const;
    static void AsseDelTempo(class QDateTimeAxis* x, const QDateTime& da, const QDateTime& a);
    void Carica();
    void RiempiTabella();
    void DisegnaArgomenti();
    void CostruisciSimulazioni(QWidget* lato, QBoxLayout* alto);
    void CaricaSimulazioni(const cStorico* storico);
    void DisegnaSimulazioni();
    void MostraSoloSimulazioni(bool solo);
    // The bank's live questions against the memory of the history; the knowledge chart.
    void CaricaMemoria();
    void DisegnaRipassi(const QString& filtro);
    // The topic names on the left axis of chart v shortened to the room the chart gives them, each
    // keeping its bracket (the answers, the questions seen) whole.
    void MettiCategorie(QChartView* v, const QStringList& intere);
    void AdattaCategorie(QChartView* v);

    QString m_percorso;
    QDate m_oggi;
    QString m_errore;
    cModelloAndamento m_modello;
    class cTabellaProve* m_tabella = nullptr;
    QStringList m_argomentiBanca;
    QList<cRigaProva> m_proveMostrate; // the rows of the table, for the topic in the box
    QStackedWidget* m_pagine = nullptr;
    QSplitter* m_contenuto = nullptr; // charts and table on the left, topics on the right
    QLabel* lbAvviso = nullptr;
    std::shared_ptr<cDocumento> m_banca;
    QString m_nomeBanca;
    QList<cPunteggioStorico> m_punteggi;
    QList<cRigaProva> m_soloSimulazioni;
    std::shared_ptr<cDocumento> m_bancaMemoria; // without texts
    std::shared_ptr<class cMemoria> m_memoria;
    QHash<const QChartView*, QStringList> m_categorieIntere; // the labels before shortening
};
