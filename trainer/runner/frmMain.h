// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cQuesito.h"
#include "bank/cRecordBase.h"
#include "trainer/logic/cTestInCorso.h"

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class cImmagineQuesito;

// True on a screen less than 750 pixels tall: the test window then uses its compact layout.
bool SchermoPiccolo();

// The test window: one question at a time with its answers in five lettered boxes, the running
// score, the question's statistics, putting off, marking, revealing, the countdown and saving.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // The colours of an answer box.
    enum class Schema { Normale, Evidenziata, Scelta, Corretta };

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Creates the window for the test drawn into the program-wide state, shows it maximised and
    // hands it to Qt (it deletes itself when closed). Null when the test ended while loading
    // (every question already answered).
    static frmMain* MostraNuova();
    // What the program shows once a test window has unloaded (the setup window sets it: the test
    // window itself knows nothing of the windows above it).
    static void SetDopoScarico(std::function<void()> azione);

    // Tests: the countdown period (0 = one second) and the pause of "Rispondi DOPO"
    // (negative = the normal 250 ms).
    struct test {
        static void SetIntervalloCountDown(int ms);
        static void SetPausaRispDopo(int ms);
        // The answer-box guard after a question appears (0 = none, negative = the normal one).
        static void SetGuardiaRisposte(int ms);
    };

    // How long clicks on the answer boxes are ignored after a question appears: the second click
    // of a double click on the setup window's start button lands where the boxes open. At least
    // 500 ms, longer where the desktop's double-click interval is longer, never over a second;
    // nobody reads a question and its answers that fast, so no real answer is lost.
    static int GuardiaRisposteMs();

    // State read by tests.
    qint32 Posizione() const { return m_test.Posizione(); }
    qint32 NumEsatte() const { return m_test.NumEsatte(); }
    qint32 NumProposti() const { return m_test.NumProposti(); }
    // How many single colour writes the window has made so far (a still mouse adds none).
    qint64 ScrittureColore() const { return m_scrittureColore; }
    bool CountDownAttivo() const;
    bool AnimazioneAttiva() const;
    QString TestoTempo() const;
    // The image of the question shown (hidden when it has none).
    cImmagineQuesito* ImmagineQuesito() const { return picImmagine; }
    // The note shown with the question (empty when it has none).
    QString NotaMostrata() const;

public Q_SLOTS:
    // One tick of the countdown and of the hover animation (also driven by tests).
    void TickCountDown();
    void TickUI();
    // The hover animation for a cursor at this point in window coordinates.
    void AnimaHover(const QPoint& posFinestra);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // Construction and layout of the controls (frmMainControlli.cpp).
    void CreaControlli();
    void SpiegaTasti();
    void DescriviQuesito();
    void Disponi();
    void AggiornaFontQuesito();
    // The image's place between the question and the answers: what is left of the window's
    // height once the answers have theirs (frmMainImmagine.cpp).
    double DisponiImmagine(double sinistra, double sopra, double larghezza, double altezzaRisposte);
    void MostraImmagineQuesito(const cQuesito& q);
    void ApriZoom();
    // The personal note of the question: its button and where it is shown (frmMainNota.cpp).
    void CreaNota();
    void DisponiNota(double altezza);
    void MostraNotaQuesito(const cQuesito& q);
    void ApriNota();
    int FontRisposta(int indice) const;

    // The commands and the timers wired to what they do.
    void CollegaComandi();
    void Carica();
    void InizializzaTest();
    void ProssimoQuesito(bool senzaVista);
    void VisualizzaQuesito(bool senzaVista);
    void Rispondi(int indice);
    void ColoraRisposta(int indice, Schema schema);
    QRect ZonaEsito() const;
    void AggiornaTempo(bool iniziale);
    void AggiornaContaRisposte();
    void AggiornaStatoErrata(const cRecordSpec& rec);
    void SistemaIntestazione();
    void MostraRiepilogo();
    void RipetiErrate();
    void RispondiDopo();
    void FineRispondiDopo();
    void ContrassegnaErrata();
    void MostraRispostaCorretta();
    bool RegistraSessione();
    bool ConfermaChiusura();
    void AvvisaStatisticheNonRegistrate();
    void MostraAvvisi();
    void Scarica();
    bool GestisciTasto(int key, Qt::KeyboardModifiers mods);
    void AvviaGuardia();
    template <class F> void Protetto(F&& azione);
    static std::function<void()>& DopoScarico();
    void ErroreInaspettato(const QString& descrizione);

    cQuesitoPtr QuesitoCorrente() const;
    int NumRisposte() const;
    void ImpostaColore(QWidget* w, int ruolo, const QColor& c);

    // Controls.
    QLabel* lbQuesito = nullptr;
    QLabel* lbArgomento = nullptr;
    QWidget* picTop = nullptr;
    QLabel* lbNumero = nullptr;
    QLabel* lbDifficolta = nullptr;
    QLabel* lbContaRisposte = nullptr;
    QLabel* lbMarchio = nullptr;
    QWidget* picSide = nullptr;
    QWidget* picStatDomanda = nullptr;
    QLabel* lbnVisual = nullptr;
    QLabel* lbnEsatte = nullptr;
    QLabel* lbnErrate = nullptr;
    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdRispDopo = nullptr;
    QLabel* lbHdrTempo = nullptr;
    QLabel* lbTempo = nullptr;
    QPushButton* cmdRispostaCorretta = nullptr;
    QWidget* picErrata = nullptr;
    QLabel* lbDaRipetere = nullptr;
    QPushButton* cmdAddRipetere = nullptr;
    std::array<QWidget*, 5> picBoxRisposta{};
    std::array<QWidget*, 5> picRispSide{};
    std::array<QLabel*, 5> lbLetter{};
    std::array<QLabel*, 5> lbRisposta{};
    cImmagineQuesito* picImmagine = nullptr;
    QPushButton* cmdNota = nullptr;
    QLabel* lbNota = nullptr;
    QTimer* timCountDown = nullptr;
    QTimer* timUI = nullptr;
    QTimer* timGuardia = nullptr; // running while clicks on the answer boxes are ignored

    // State: the test's rules, then what only the window needs.
    cTestInCorso m_test;
    qint32 m_lenQuesito = 0;
    double m_altezzaBoxTw = 1335; // box A's height in twips
    qint64 m_scrittureColore = 0;
    bool m_inPausa = false;    // "Rispondi DOPO" is flashing: answers wait
    bool m_inRisposta = false; // an answer is being recorded and shown
    bool m_terminato = false;  // the test has ended or the window is unloading
    bool m_scaricato = false;
    bool m_inChiusura = false; // the close question is open
    QColor m_coloreRispDopo;
    QList<cQuesitoPtr> m_daRipetere; // chosen in the summary: a new test of these follows
};
