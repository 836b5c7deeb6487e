// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace tessaro {

class IStep;
class cPagina;

// The wizard window of the printer: a header band, a page container, and the buttons
// "Indietro", "Avanti"/"Fine" and "Esci". It knows its seven pages only as IStep.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's load, given the program's argument string. False when the program is to end
    // at once: an empty argument string, or an error already reported to the user.
    bool Form_Load(const QString& argomenti);

    // The page shown.
    IStep* CurrentInterface() const;
    int CurrentStep() const { return m_nCurrentStep; }
    int NumeroPagine() const { return int(m_colSteps.size()); }
    cPagina* Pagina(int step) const { return m_colSteps.value(step - 1); }
    bool Closing() const { return m_bClosing; }

    void SetButtons(bool indietro, bool avanti, bool esci);
    void NextStep();
    void PreviousStep();
    void CloseWizard();

    QPushButton* cmdIndietro() const { return cmdWalk[0]; }
    QPushButton* cmdAvanti() const { return cmdWalk[1]; }
    QPushButton* cmdEsciButton() const { return cmdEsci; }
    QLabel* Header() const { return lbHeader; }
    QLabel* Descrizione() const { return lbDesc; }

Q_SIGNALS:
    // The window has unloaded: the program ends.
    void Chiuso();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadCommandLine(const QString& argomenti);
    void LoadSteps();
    void ShowStep(int n);
    void UpdateButtons();
    void cmdEsci_Click();

    QWidget* Picture1;
    QLabel* lbHeader;
    QLabel* lbDesc;
    QFont m_fontHeader, m_fontDesc; // as designed: each page starts again from them
    QWidget* picContainer;
    std::array<QPushButton*, 2> cmdWalk{};
    QPushButton* cmdEsci;

    QList<cPagina*> m_colSteps;
    int m_nCurrentStep = 0;
    std::array<bool, 100> m_bInitialized{};
    bool m_bClosing = false;
    bool m_bScaricato = false;
};

} // namespace tessaro
