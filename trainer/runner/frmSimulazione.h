// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/cSimulazioneInCorso.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;
class cGrigliaQuesiti;

// The test window's face for the official simulation: no feedback and no running score until the
// test is handed in; the countdown always runs; the answers can be chosen, changed, cleared and
// flagged in any order, from the keyboard alone or with the mouse, and a grid of the questions shows
// where each one stands. Every change is on disk before the next one can be made.
class frmSimulazione : public QWidget {
    Q_OBJECT
public:
    explicit frmSimulazione(QWidget* parent = nullptr);
    ~frmSimulazione() override;

    // A new simulation on the test just drawn into the program-wide state, shown maximised.
    static frmSimulazione* MostraNuova(const cRegoleSimulazione& regole, QWidget* parent);
    // A simulation from its saved state, shown, or at once handed in (its result then shown).
    // False when none of its questions is left in the bank (nothing is shown).
    static bool MostraRipresa(const cStatoSimulazione& stato, bool consegna);
    // What the program shows once the simulation is over or set aside (salvataPerDopo): the setup
    // window sets it, so that the test window knows nothing of the windows above it.
    static void SetDopoScarico(std::function<void(bool salvataPerDopo)> azione);

    struct test {
        // Ctrl+G's question: the number typed, empty when cancelled (no real dialog in tests).
        static void SetChiediNumero(std::function<std::optional<int>(int massimo)> chiedi);
    };

    const cSimulazioneInCorso& Simulazione() const { return m_sim; }
    bool CountDownAttivo() const;
    cGrigliaQuesiti* Griglia() const { return m_griglia; }

    // The commands (also driven by tests).
    void Scegli(int slot);
    void Cancella();
    void Segna();
    void Vai(int posizione);
    void ChiediNumero();
    // "Consegna": asks first; true when the test was handed in.
    bool ChiediConsegna();
    // Handles a key as the window does; false when it is not one of its keys.
    bool GestisciTasto(int key, Qt::KeyboardModifiers mods);

public Q_SLOTS:
    void TickCountDown();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void CreaControlli();
    void Avvia();
    void Mostra();
    // chiudi: the window closes itself once the result is up (not from its own close).
    void Consegna(bool tempoScaduto, bool chiudi = true);
    void AvvisaSalvataggio();
    template <class F> void Protetto(F&& azione);
    static std::function<void(bool)>& DopoScarico();

    cSimulazioneInCorso m_sim;
    QLabel* lbNumero = nullptr;
    QLabel* lbConteggi = nullptr;
    QLabel* lbTempo = nullptr;
    QLabel* lbArgomento = nullptr;
    QLabel* lbSegnato = nullptr;
    QLabel* lbQuesito = nullptr;
    std::array<QWidget*, 5> picRisposta{};
    std::array<QLabel*, 5> lbLettera{};
    std::array<QLabel*, 5> lbRisposta{};
    QPushButton* cmdPrecedente = nullptr;
    QPushButton* cmdSuccessivo = nullptr;
    QPushButton* cmdSegna = nullptr;
    QPushButton* cmdConsegna = nullptr;
    cGrigliaQuesiti* m_griglia = nullptr;
    QTimer* timCountDown = nullptr;
    bool m_finito = false;    // handed in, or set aside: the window is closing
    bool m_inDomanda = false; // a question box is open
    QString m_erroreMostrato; // the save failure already reported
};
