// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "trainer/logic/ModSimulazione.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// "Esito della simulazione": the score on the official scale, the counts, the time used, the points
// lost to wrong answers, the score against the target, a table per topic; "Rivedi" opens the review
// of the test, "Chiudi" ends it.
class frmEsitoSimulazione : public QWidget {
    Q_OBJECT
public:
    frmEsitoSimulazione(const cEsitoSimulazione& esito, const cRegoleSimulazione& regole, qint32 secondiUsati,
                        std::shared_ptr<cQuesiti> quesiti, std::shared_ptr<cDocumento> documento,
                        const QList<bool>& segnate, QWidget* parent = nullptr);
    ~frmEsitoSimulazione() override;

    // Called once the window has closed.
    void SetAllaChiusura(std::function<void()> azione) { m_allaChiusura = std::move(azione); }
    // Opens the review (modal unless in tests, where it is returned open and not run).
    QDialog* Rivedi(bool esegui = true);

    QLabel* lbPunteggio = nullptr;
    QLabel* lbConteggi = nullptr;
    QLabel* lbTempo = nullptr;
    QLabel* lbPersi = nullptr;
    QLabel* lbObiettivo = nullptr;
    QTableWidget* tblArgomenti = nullptr;
    QPushButton* cmdRivedi = nullptr;
    QPushButton* cmdChiudi = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::shared_ptr<cQuesiti> m_quesiti;
    std::shared_ptr<cDocumento> m_documento; // keeps the questions' topics alive
    QList<bool> m_segnate;
    std::function<void()> m_allaChiusura;
};

// The review of a handed-in simulation: its questions with the answer given and the right one,
// filtered as "Tutte", "Errate", "Non date" or "Segnate".
class frmRevisioneSimulazione : public QDialog {
    Q_OBJECT
public:
    frmRevisioneSimulazione(std::shared_ptr<cQuesiti> quesiti, const QList<bool>& segnate, QWidget* parent);

    enum Filtro { Tutte, Errate, NonDate, Segnate };
    void Filtra(int filtro);
    // The positions the list now shows.
    QList<int> Posizioni() const;

    QComboBox* cbFiltro = nullptr;
    QListWidget* lstQuesiti = nullptr;
    QLabel* lbDettaglio = nullptr;

private:
    void MostraDettaglio(int posizione);

    std::shared_ptr<cQuesiti> m_quesiti;
    QList<bool> m_segnate;
};
