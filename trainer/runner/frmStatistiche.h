// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cQuesiti.h"
#include "trainer/logic/ModRicerca.h"
#include "trainer/runner/IModalProcess.h"
#include "trainer/runner/frmStatisticheModello.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class cDocumento;
class cRecordBase;

// The statistics window: for all questions of the bank or for one topic, the official number,
// topic and text with the counts of the statistics store, sortable by any column, and the two
// resets of the listed questions. It reads the bank and the statistics file itself, under the
// progress window, each time the list is filled. The search box narrows the list to the questions
// whose text or answers hold its words, and a test of those can be started from here.
class frmStatistiche : public QDialog, public IModalProcess {
    Q_OBJECT
public:
    explicit frmStatistiche(QWidget* parent = nullptr);
    ~frmStatistiche() override;

    // IModalProcess: loading the list.
    QString WindowText() const override;
    void Execute() override;

    // Topic shown: 0 = all topics, else the topic's 1-based position in the bank's list.
    qint32 IndiceArgomento = 0;
    // The topic box is being filled: its changes are ignored.
    bool RiempimentoInCorso = false;
    // The first loading of the list is still to come.
    bool DaCaricare = true;

    QComboBox* cbArgomenti = nullptr;
    QTableView* lvDomande = nullptr;
    QPushButton* cmdAzzeraRispErrate = nullptr;
    QPushButton* cmdAzzera = nullptr;
    QPushButton* cmdChiudi = nullptr;
    QLineEdit* txtCerca = nullptr;
    QLabel* lbTrovati = nullptr;
    QPushButton* cmdTestTrovati = nullptr;
    // Runs the search a moment after the last key typed in the search box.
    QTimer* timCerca = nullptr;

    frmStatisticheModello* Modello() const { return m_modello; }
    // The questions listed last (annulled ones included, though they are not shown).
    const cQuesiti& Elencati() const { return m_elencati; }
    // The name of the listed topic, or "TUTTI GLI ARGOMENTI".
    QString DescrizioneElencata() const { return m_descrizioneElencata; }

    // The procedures of the window, public so that tests can drive them.
    void RiempiArgomenti();
    // Loads the bank and the statistics and fills the list (the process's Execute).
    void CaricaStatistiche();
    // Runs the loading under the progress window; a failure is reported, the window stays.
    void Ricarica();
    void ClickIntestazione(int colonna);
    void CambioArgomento(int riga);
    void AzzeraStatistiche();
    void AzzeraRispErrate();
    // The explanation and the image of a listed question (a double click on its row;
    // frmStatisticheDettagli.cpp).
    void MostraDettagli(int riga);
    // The list narrowed to the questions that hold every word of the search box (all of them for
    // a box without words).
    void Cerca();
    // The codes of the questions found, in the order shown (empty without a search).
    const QList<qint32>& Trovati() const { return m_trovati; }
    // "Test dei quesiti trovati": the window closes, accepted, and leaves the questions found to
    // the window that opened it, which starts the test.
    void TestTrovati();
    const QList<qint32>& CodiciDelTest() const { return m_codiciDelTest; }

protected:
    void done(int r) override;

private:
    void CostruisciControlli();
    void PrimoCaricamento();
    bool Conferma(const QString& testo);
    // Asks the question (followed by the listed topic's name), applies azzera to the record of
    // every listed question and loads the list again.
    void AzzeraElencati(const QString& domanda,
                        const std::function<void(cRecordBase&, qint32 codice)>& azzera);

    frmStatisticheModello* m_modello = nullptr;
    std::unique_ptr<cRecordBase> m_statistiche;
    std::shared_ptr<cDocumento> m_documento;
    cQuesiti m_elencati;
    QString m_descrizioneElencata;
    // Every row of the listing, before the search narrows it, and where their texts come from.
    QList<frmStatisticheModello::Riga> m_righe;
    frmStatisticheModello::FonteTesti m_fonte;
    ModRicerca::cIndice m_indice; // made at the first search of a listing
    QList<qint32> m_trovati;
    QList<qint32> m_codiciDelTest;
};
