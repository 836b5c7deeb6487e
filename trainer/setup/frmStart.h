// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/ModRipasso.h"
#include "trainer/runner/IModalProcess.h"

#include <QHash>
#include <QList>

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

// The setup window: the user picks topic, order, number of questions, an optional time limit and
// the options, then starts a test, hands a test to the printer program, opens the statistics,
// resumes a saved test or quits. It remembers its choices between runs in the user's settings and
// is itself the process that the progress window runs for the extraction.
class frmStart : public QWidget, public IModalProcess {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);
    ~frmStart() override;

    // Creates, shows and hands the window to Qt (it deletes itself when closed).
    static frmStart* MostraNuova();

    // IModalProcess: the extraction.
    QString WindowText() const override;
    void Execute() override;

    // True once a saved test has been resumed from this window: closing it then saves no
    // settings.
    bool SalvataggioSospeso = false;

    // True until the steps of the first showing have run.
    bool PrimaVisualizzazione = true;
    // True once the scheduled review's counts have been made (just after the first showing).
    bool RipassoContato = false;

    // Controls, reachable by the session code and by tests.
    QListWidget* lstArgomenti = nullptr;
    QLabel* lbArgomenti = nullptr;
    QComboBox* cbOrdine = nullptr;
    QComboBox* cbNumero = nullptr;
    QLineEdit* txtNumeroIniziale = nullptr;
    QLabel* lbHdrNumeroIniziale = nullptr;
    QCheckBox* ckDontMixAnswers = nullptr;
    QCheckBox* ckRecordBad = nullptr;
    QCheckBox* ckLowerCase = nullptr;
    QPushButton* ckAbilitaTempo = nullptr;
    QFrame* picBack = nullptr;
    QLineEdit* txtOre = nullptr;
    QLineEdit* txtMin = nullptr;
    QPushButton* cmdInizia = nullptr;
    QPushButton* cmdStampa = nullptr;
    QPushButton* cmdCarica = nullptr;
    QPushButton* cmdStatistiche = nullptr;
    QPushButton* cmdAndamento = nullptr;
    QPushButton* cmdEsci = nullptr;
    // The official simulation: its rules in one line and the button of its settings dialog.
    QLabel* lbRegoleSimulazione = nullptr;
    QPushButton* cmdImpostazioniSimulazione = nullptr;
    QPushButton* cmdImpostazioni = nullptr;
    // The scheduled review of the chosen topic: how many questions are due today and how many new.
    QLabel* lbRipasso = nullptr;
    QLabel* lbArea = nullptr;
    QRadioButton* optArea0 = nullptr;
    QRadioButton* optArea1 = nullptr;
    QTimer* timRestarter = nullptr;
    QTimer* timLanciaStampa = nullptr;

    // The topic ID shown in each row of the topic list.
    std::array<qint32, 100> IdArgomentoRiga{};

    // Session and print hand-off (written with the session file code).
    void CaricaSessione();
    void PreparaDialogoSessione();
    QString NomeFileStampa();
    void LanciaStampa(const QString& nomeFile);

    // DescrizioneArgomento from the row that holds TestSettings.Argomento.
    void AggiornaDescrizioneArgomento();
    // TestSettings.Argomento from the selected row; throws cErrore without a valid selection.
    void LeggiArgomentoSelezionato();
    // Closes the window without storing its settings (a resumed test takes over).
    void ChiudiSenzaSalvare();

    // The procedures of the window, public so that tests can drive them.
    void RiempiCombo();
    void CaricaArgomenti(const QString& nomeFile);
    void CaricaImpostazioni();
    void SalvaImpostazioni();
    void AggiornaControlli();
    void AvviaTest(bool modoStampa);
    // A test of these questions (the search of the statistics window), of the topic at this
    // 1-based position (0: all), with the window's options.
    void AvviaTestScelti(qint32 argomento, const QList<qint32>& codici);
    void Riavvia();
    void SceltaArea();
    // The extraction order chosen in the list (its stored number), -1 for none.
    int OrdineScelto() const;
    // Counts the scheduled review of every topic from the bank and the history on a worker
    // thread (RipassoContato once they are in); AggiornaRipasso shows those of the chosen topic.
    void CaricaRipasso();
    void AggiornaRipasso();
    void Impostazioni();

    // The official simulation (frmStartSimulazione.cpp): the controls it disables and its line of
    // rules; its settings dialog; the offer to resume or hand in one left unfinished; its start.
    void AggiornaControlliSimulazione(bool simulazione);
    void ImpostazioniSimulazione();
    void OffriSimulazioneSospesa();
    bool AvviaSimulazione(bool modoStampa);
    // A simulation window set aside with "Salva per dopo" (or an offer put off): the next setup
    // windows of this run do not offer it again (false: they do, as at the program's start).
    static void RinviaOffertaSimulazione(bool rinvia = true);

    struct test {
        // How the program ends when the bank belongs to another edition.
        static void SetTerminaProgramma(void (*termina)());
    };

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // How the program ends when the bank belongs to another edition.
    static void (*TerminaProgramma)();
    // The controls, made and placed (frmStartControlli.cpp); the commands wired to what they do.
    void CostruisciControlli();
    // The window on a screen smaller than its design: the same controls, packed closer.
    void Compatta(int menoLargo, int menoAlto);
    void AllargaOrdine();
    void CollegaComandi();
    void PrimaMostra();
    void AvvisaImpostazioniRifiutate();
    void AvviaTestProtetto(bool modoStampa);
    void ApplicaTempo();
    void Statistiche();
    void TickRestarter();
    void TickLanciaStampa();

    bool m_chiusoSenzaSalvare = false;
    // The questions the extraction keeps (empty: it draws as the settings say).
    QList<qint32> m_codiciScelti;
    QHash<qint32, ModRipasso::cConteggio> m_ripasso; // by topic ID
    int m_generazioneRipasso = 0;                    // the count whose result is awaited
};
