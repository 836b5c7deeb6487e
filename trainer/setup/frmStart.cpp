// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/setup/frmStart.h"

#include "bank/ModEdizione.h"
#include "bank/cDocumento.h"
#include "platform/core/DataFolders.h"
#include "platform/core/Settings.h"
#include "platform/core/cErrore.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModRicerca.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/runner/SalvaSessione.h"
#include "trainer/runner/frmAndamento.h"
#include "trainer/runner/frmMain.h"
#include "trainer/runner/frmModal.h"
#include "trainer/runner/frmSimulazione.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/setup/frmImpostazioni.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// A test window that unloads hands the program back to a fresh setup window.
const bool kRitornoRegistrato = (frmMain::SetDopoScarico([] { frmStart::MostraNuova(); }), true);
// So does the simulation window; one set aside for later is not offered again in this run.
const bool kRitornoSimulazione = (frmSimulazione::SetDopoScarico([](bool salvataPerDopo) {
                                      if (salvataPerDopo)
                                          frmStart::RinviaOffertaSimulazione();
                                      frmStart::MostraNuova();
                                  }),
                                  true);

} // namespace

namespace {

constexpr int kOrdineGazzetta = 3;
constexpr int kOrdineSimulazione = 5;
constexpr int kMaxQuesitiStampa = 1000;

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");

// A number as the user types it: a signed decimal of the user's locale, fraction allowed, taken
// to the nearest whole number with halves to the even neighbour. Empty when the text is no number
// or the whole number does not fit 32 bits.
std::optional<double> NumeroLocale(const QString& testo) {
    bool ok = false;
    double v = QLocale().toDouble(testo, &ok);
    if (!ok)
        v = QLocale::c().toDouble(testo, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint32> Intero32(double v) {
    const double r = std::nearbyint(v); // the default rounding mode: halves to even
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

std::optional<qint32> InteroLocale(const QString& testo) {
    const auto v = NumeroLocale(testo);
    if (!v)
        return std::nullopt;
    return Intero32(*v);
}

// "True" / "False" in any letter case, or a number (non-zero is true).
std::optional<bool> Booleano(const QString& testo) {
    const QString t = testo.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto v = NumeroLocale(t))
        return *v != 0;
    return std::nullopt;
}

void Avviso(QWidget* w, const QString& testo, ui::Icona icona) {
    ui::Messaggio(w, testo, ui::Pulsanti::OK, icona, kTitoloAttenzione);
}

void ErroreInaspettato(QWidget* w, const QString& operazione, const QString& descrizione) {
    ui::Messaggio(w,
                  QStringLiteral("Errore inaspettato") + operazione + QStringLiteral(": ") + descrizione +
                      QStringLiteral("."),
                  ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Pelmora"));
}

void TerminaSubito() {
    // Queued, so that it also ends a program whose event loop has not started yet.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

} // namespace

void (*frmStart::TerminaProgramma)() = &TerminaSubito;

void frmStart::test::SetTerminaProgramma(void (*termina)()) {
    TerminaProgramma = termina ? termina : &TerminaSubito;
}

frmStart::frmStart(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    CostruisciControlli();
    CollegaComandi();

    // Load: every step goes on when it fails.
    PrimaVisualizzazione = true;
    SalvataggioSospeso = false;
    SaltaSeFallisce([this] { setWindowTitle(QStringLiteral("Pelmora - ") + DescrizioneConcorso); });
    SaltaSeFallisce([this] { RiempiCombo(); });
    SaltaSeFallisce([] { AzzeraSimulazione(); });
    SaltaSeFallisce([this] {
        lstArgomenti->clear();
        ApplicaTempo();
    });
    SaltaSeFallisce([this] { CaricaArgomenti(TestSettings.NomeFileBanca); });

    timLanciaStampa->start();
    AllaPrimaAttivazione(this, [this] { PrimaMostra(); });
}

frmStart::~frmStart() = default;

frmStart* frmStart::MostraNuova() {
    auto* f = new frmStart;
    f->show();
    return f;
}

void frmStart::CollegaComandi() {
    connect(cmdInizia, &QPushButton::clicked, this, [this] { AvviaTestProtetto(false); });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { AvviaTestProtetto(true); });
    connect(cmdCarica, &QPushButton::clicked, this, [this] {
        try {
            CaricaSessione();
        } catch (...) {
            ErroreInaspettato(this, QStringLiteral(" nel caricamento della sessione"),
                              DescrizioneEccezione());
        }
    });
    connect(cmdStatistiche, &QPushButton::clicked, this, [this] { Statistiche(); });
    connect(cmdAndamento, &QPushButton::clicked, this, [this] {
        try {
            frmAndamento dlg(this);
            QStringList argomenti;
            for (int r = 0; r < lstArgomenti->count(); ++r)
                argomenti << lstArgomenti->item(r)->text();
            dlg.ImpostaArgomentiBanca(argomenti);
            dlg.exec();
        } catch (...) {
            ErroreInaspettato(this, QString(), DescrizioneEccezione());
        }
    });
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdImpostazioni, &QPushButton::clicked, this, [this] { Impostazioni(); });

    // Timers.
    timRestarter = new QTimer(this);
    timRestarter->setInterval(10);
    connect(timRestarter, &QTimer::timeout, this, &frmStart::TickRestarter);
    timLanciaStampa = new QTimer(this);
    timLanciaStampa->setInterval(100);
    connect(timLanciaStampa, &QTimer::timeout, this, &frmStart::TickLanciaStampa);
}

// --- Progress window process: the extraction ---------------------------------------------------

QString frmStart::WindowText() const {
    return QStringLiteral("Estrazione quesiti in corso...");
}

void frmStart::Execute() {
    ScriviLog(QStringLiteral("DOM:") + RigaImpostazioni());
    if (m_codiciScelti.isEmpty())
        EstraiQuesiti();
    else
        ModRicerca::EstraiQuesitiScelti(m_codiciScelti);
}

namespace {
// Short enough that the counts seem to come with the window.
constexpr int kAttesaConteggiMs = 200;
} // namespace

// --- Events -------------------------------------------------------------------------------------

void frmStart::PrimaMostra() {
    if (!PrimaVisualizzazione)
        return;
    PrimaVisualizzazione = false;
    SaltaSeFallisce([this] {
        lbArea->setVisible(false);
        optArea0->setVisible(false);
        optArea1->setVisible(false);
        ckLowerCase->setVisible(true);
    });
    SaltaSeFallisce([this] { CaricaImpostazioni(); });
    SaltaSeFallisce([this] { cmdStampa->setVisible(true); });
    SaltaSeFallisce([this] { AvvisaImpostazioniRifiutate(); });
    // After the window is up, so that the question has the window behind it.
    QTimer::singleShot(0, this, [this] { SaltaSeFallisce([this] { OffriSimulazioneSospesa(); }); });
    // The counts read the whole bank and the history, on a worker thread started a moment after
    // the window is up: the window takes input while they come, and a test started at once (a
    // double click, Enter) does not share the processor with a count nobody will see.
    QTimer::singleShot(kAttesaConteggiMs, this, [this] {
        if (isVisible())
            SaltaSeFallisce([this] { CaricaRipasso(); });
    });
}

void frmStart::AvvisaImpostazioniRifiutate() {
    // Once per run of the program: the window is made afresh after every test.
    static bool detto = false;
    const QString problema = platform::Settings::Problema();
    if (problema.isEmpty() || std::exchange(detto, true))
        return;
    ui::Messaggio(this, problema, ui::Pulsanti::OK, ui::Icona::Esclamazione, QStringLiteral("Attenzione!"));
}

void frmStart::closeEvent(QCloseEvent* e) {
    if (!m_chiusoSenzaSalvare) {
        try {
            SalvaImpostazioni();
        } catch (...) {
            // Settings that cannot be stored are not worth keeping the window open for.
        }
    }
    timRestarter->stop();
    timLanciaStampa->stop();
    e->accept();
}

void frmStart::ChiudiSenzaSalvare() {
    m_chiusoSenzaSalvare = true;
    close();
}

void frmStart::ApplicaTempo() {
    picBack->setVisible(ckAbilitaTempo->isChecked());
}

void frmStart::Statistiche() {
    // Without topics there is nothing whose statistics could be shown.
    if (lstArgomenti->count() == 0)
        return;
    qint32 argomento = 0;
    QList<qint32> codici;
    try {
        LeggiArgomentoSelezionato();
        frmStatistiche dlg(this);
        dlg.exec();
        argomento = dlg.IndiceArgomento;
        codici = dlg.CodiciDelTest();
    } catch (...) {
        ErroreInaspettato(this, QString(), DescrizioneEccezione());
        return;
    }
    // The statistics window is gone (its statistics file closed) before the test opens its own.
    if (!codici.isEmpty())
        AvviaTestScelti(argomento, codici);
}

void frmStart::AvviaTestScelti(qint32 argomento, const QList<qint32>& codici) {
    try {
        TestSettings.DontMixAnswers = ckDontMixAnswers->isChecked();
        TestSettings.RecordErrors = ckRecordBad->isChecked();
        TestSettings.LowerCase = ckLowerCase->isChecked();
        ApplicaLowerCase();
        // The questions chosen, all of them, in random order and without a time limit; a saved
        // session of this test is resumed as any test of this order and topic.
        TestSettings.Ordine = 0;
        TestSettings.Numero = 0;
        TestSettings.Ore = 0;
        TestSettings.Minuti = 0;
        TestSettings.IDIniziale = 1;
        TestSettings.Argomento = argomento;
        if (argomento > 0)
            AggiornaDescrizioneArgomento();
        else
            DescrizioneArgomento.clear();
        m_codiciScelti = codici;
        EseguiProcessoModale(*this, this);
    } catch (...) {
        m_codiciScelti.clear();
        ErroreInaspettato(this, QStringLiteral(" nell'estrazione dei quesiti"), DescrizioneEccezione());
        return;
    }
    m_codiciScelti.clear();
    PosizioneIniziale = -1;
    EsatteIniziali = 0;
    SalvataggioSospeso = false;
    if (!QuesitiTest || QuesitiTest->isEmpty()) {
        Avviso(this, QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
               ui::Icona::Esclamazione);
        Riavvia();
        return;
    }
    // The test window comes first, so that the program never runs out of windows.
    frmMain::MostraNuova();
    close();
}

void frmStart::TickRestarter() {
    timRestarter->stop();
    // The fresh window is shown before this one closes, so that the program never runs out of
    // windows in between; it reads the settings only at its first showing, after this one has
    // stored them.
    auto* nuova = new frmStart;
    nuova->show();
    close();
}

void frmStart::TickLanciaStampa() {
    timLanciaStampa->stop();
    if (!StampaPendente)
        return;
    StampaPendente = false;
    try {
        LanciaStampa(NomeFileStampa());
    } catch (...) {
        ErroreInaspettato(this, QString(), DescrizioneEccezione());
    }
}

// --- Procedures ---------------------------------------------------------------------------------

void frmStart::RiempiCombo() {
    cbOrdine->clear();
    cbNumero->clear();
    // Each entry carries the number of its order, which is what the settings and the history keep.
    const QStringList ordini{QStringLiteral("Casuale"),
                             QStringLiteral("Prima le risposte errate"),
                             QStringLiteral("Prima i quesiti meno proposti"),
                             QStringLiteral("Originale come da gazzetta"),
                             QStringLiteral("Solo le risposte errate"),
                             QStringLiteral("SIMULAZIONE ESAME")};
    for (int i = 0; i < ordini.size(); ++i)
        cbOrdine->addItem(ordini[i], i);
    cbOrdine->addItem(QStringLiteral("SIMULAZIONE UFFICIALE"), OrdineSimulazioneUfficiale);
    cbOrdine->addItem(QStringLiteral("RIPASSO PROGRAMMATO"), OrdineRipassoProgrammato);
    // The choice is stored by its text, not its place: adding the short quizzes before "30" leaves
    // a stored "30" (or any other) meaning what it meant.
    cbNumero->addItems({QStringLiteral("Tutti"), QStringLiteral("10"), QStringLiteral("20"),
                        QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("100"),
                        QStringLiteral("200"), QStringLiteral("500")});
    cbOrdine->setCurrentIndex(-1);
    cbNumero->setCurrentIndex(-1);
    AllargaOrdine();
}

void frmStart::SceltaArea() {
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
    CaricaArgomenti(TestSettings.NomeFileBanca);
    lstArgomenti->setCurrentRow(0);
    lstArgomenti->setFocus();
}

void frmStart::CaricaArgomenti(const QString& nomeFile) {
    lstArgomenti->clear();
    IdArgomentoRiga.fill(0);
    if (nomeFile.isEmpty())
        return;

    cDocumento doc;
    doc.LoadArgomentiFromText(nomeFile);
    const cArgomenti& argomenti = doc.Argomenti();

    auto aggiungi = [this](const cArgomento& a) {
        const int riga = lstArgomenti->count();
        lstArgomenti->addItem(a.Descrizione);
        if (riga < int(IdArgomentoRiga.size()))
            IdArgomentoRiga[size_t(riga)] = a.Codice;
    };
    // The common topic comes first; the others follow in bank order.
    if (const cArgomentoPtr comune = argomenti.SafeItem(ModEdizione::IdArgomentoComune))
        aggiungi(*comune);
    for (const cArgomentoPtr& a : argomenti)
        if (a && a->Codice != ModEdizione::IdArgomentoComune)
            aggiungi(*a);

    if (argomenti.Count() == 1) {
        for (QWidget* w : {static_cast<QWidget*>(lstArgomenti), static_cast<QWidget*>(lbArgomenti)}) {
            w->setVisible(false);
            w->move(geo::TwipsToPxX(20000), w->y());
        }
        lstArgomenti->setFocusPolicy(Qt::NoFocus);
    }

    // A bank of another edition: the program ends without a word.
    if (argomenti.Count() > 0 && argomenti.Count() != ModEdizione::NumeroArgomenti) {
        ChiudiSenzaSalvare();
        TerminaProgramma();
    }
}

void frmStart::CaricaImpostazioni() {
    namespace st = platform::Settings;

    SaltaSeFallisce([this] {
        optArea0->setChecked(true);
        SceltaArea();
    });
    SaltaSeFallisce([this] {
        const auto riga = InteroLocale(st::Leggi(QStringLiteral("Argomento"), QStringLiteral("0")));
        if (lstArgomenti->count() >= 3) {
            if (riga && *riga >= 0 && *riga < lstArgomenti->count())
                lstArgomenti->setCurrentRow(*riga);
        } else {
            lstArgomenti->setCurrentRow(0);
        }
    });
    SaltaSeFallisce([this] {
        cbNumero->setCurrentIndex(cbNumero->findText(QStringLiteral("Tutti"), Qt::MatchExactly));
        const QString numero = st::Leggi(QStringLiteral("Numero"), QStringLiteral("Tutti")).trimmed();
        const int i = cbNumero->findText(numero, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            cbNumero->setCurrentIndex(i);
    });
    SaltaSeFallisce([this] {
        const auto ordine = InteroLocale(st::Leggi(QStringLiteral("Ordine"), QStringLiteral("0")));
        const int riga = ordine ? cbOrdine->findData(*ordine) : -1;
        if (riga >= 0)
            cbOrdine->setCurrentIndex(riga);
    });
    SaltaSeFallisce(
        [this] { txtNumeroIniziale->setText(st::Leggi(QStringLiteral("IDIniziale"), QStringLiteral("1"))); });
    const std::array<std::tuple<QCheckBox*, const char*, const char*>, 3> caselle{{
        {ckDontMixAnswers, "DontMixAnswers", "False"},
        {ckRecordBad, "RecordErrors", "True"},
        {ckLowerCase, "LowerCase", "False"},
    }};
    for (const auto& casella : caselle) {
        SaltaSeFallisce([&casella] {
            const auto& [ck, chiave, predefinito] = casella;
            ck->setChecked(true);
            const auto v = Booleano(st::Leggi(QLatin1String(chiave), QLatin1String(predefinito)));
            if (v)
                ck->setChecked(*v);
        });
    }
    SaltaSeFallisce([this] { AggiornaControlli(); });
}

void frmStart::SalvaImpostazioni() {
    if (SalvataggioSospeso)
        return;
    namespace st = platform::Settings;
    auto vf = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    st::Scrivi({
        {QStringLiteral("Area"), optArea0->isChecked() ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("Argomento"), QString::number(lstArgomenti->currentRow())},
        {QStringLiteral("Numero"), cbNumero->currentText()},
        {QStringLiteral("Ordine"), QString::number(OrdineScelto())},
        {QStringLiteral("IDIniziale"), txtNumeroIniziale->text().trimmed()},
        {QStringLiteral("DontMixAnswers"), vf(ckDontMixAnswers->isChecked())},
        {QStringLiteral("RecordErrors"), vf(ckRecordBad->isChecked())},
        {QStringLiteral("LowerCase"), vf(ckLowerCase->isChecked())},
    });
}

int frmStart::OrdineScelto() const {
    return cbOrdine->currentIndex() < 0 ? -1 : cbOrdine->currentData().toInt();
}

void frmStart::AggiornaControlli() {
    const int ordine = OrdineScelto();
    SaltaSeFallisce([&] {
        if (ordine == kOrdineSimulazione) {
            cbNumero->setEnabled(false);
            cbNumero->setCurrentIndex(cbNumero->findText(QStringLiteral("60"), Qt::MatchExactly));
        } else {
            cbNumero->setEnabled(true);
            lstArgomenti->setEnabled(true);
            ckAbilitaTempo->setEnabled(true);
        }
    });
    SaltaSeFallisce([&] { AggiornaControlliSimulazione(ordine == OrdineSimulazioneUfficiale); });
    SaltaSeFallisce([&] {
        const bool gazzetta = ordine == kOrdineGazzetta;
        txtNumeroIniziale->setVisible(gazzetta);
        lbHdrNumeroIniziale->setVisible(gazzetta);
    });
    SaltaSeFallisce([this] { AggiornaRipasso(); });
}

void frmStart::CaricaRipasso() {
    const int generazione = ++m_generazioneRipasso;
    if (TestSettings.NomeFileBanca.isEmpty()) {
        m_ripasso.clear();
        AggiornaRipasso();
        RipassoContato = true;
        return;
    }
    // What the worker needs is read here: the settings, the clock and the paths belong to this
    // thread.
    const QString banca = platform::InBankFolder(TestSettings.NomeFileBanca);
    const QString storico = ModStoricoTest::NomeFileStorico();
    const qint64 oggi = ModRipasso::Oggi();
    const double ritenzioneDesiderata = ritenzione::Leggi();
    const QPointer<frmStart> finestra(this);
    QThreadPool::globalInstance()->start([=] {
        QHash<qint32, ModRipasso::cConteggio> conteggi;
        try {
            cDocumento doc;
            doc.LoadSenzaTesti(banca);
            const auto memoria = ModRipasso::CaricaMemoria(storico);
            for (const cArgomentoPtr& a : doc.Argomenti())
                if (a)
                    conteggi.insert(a->Codice, ModRipasso::Conta(doc.Quesiti().FilterByArgomento(a), *memoria,
                                                                 oggi, ritenzioneDesiderata));
        } catch (...) {
            // The counts are a help only: a bank that cannot be read says why when a test starts.
            conteggi.clear();
        }
        // Back on the window's thread; a window closed meanwhile, or a newer count, drops these.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [finestra, generazione, conteggi = std::move(conteggi)]() mutable {
                if (!finestra || finestra->m_generazioneRipasso != generazione)
                    return;
                finestra->m_ripasso = std::move(conteggi);
                SaltaSeFallisce([&] { finestra->AggiornaRipasso(); });
                finestra->RipassoContato = true;
            },
            Qt::QueuedConnection);
    });
}

void frmStart::AggiornaRipasso() {
    const int riga = lstArgomenti->currentRow();
    const auto it = riga >= 0 && riga < int(IdArgomentoRiga.size())
                        ? m_ripasso.constFind(IdArgomentoRiga[size_t(riga)])
                        : m_ripasso.cend();
    if (it == m_ripasso.cend()) {
        lbRipasso->clear();
        return;
    }
    lbRipasso->setText(QStringLiteral("Da ripassare oggi: %1, nuovi: %2").arg(it->Dovuti).arg(it->Nuovi));
    lbRipasso->adjustSize();
    lbRipasso->move(lstArgomenti->geometry().right() + 1 - lbRipasso->width(), lbRipasso->y());
}

void frmStart::Impostazioni() {
    try {
        frmImpostazioni dlg(this);
        if (dlg.exec() == QDialog::Accepted)
            CaricaRipasso(); // the retention decides what is due
    } catch (...) {
        ErroreInaspettato(this, QString(), DescrizioneEccezione());
    }
}

void frmStart::LeggiArgomentoSelezionato() {
    const int riga = lstArgomenti->currentRow();
    if (riga < 0 || riga >= int(IdArgomentoRiga.size()) || riga >= lstArgomenti->count())
        throw cErrore(Err::SubscriptOutOfRange);
    TestSettings.Argomento = IdArgomentoRiga[size_t(riga)];
    AggiornaDescrizioneArgomento();
}

void frmStart::AggiornaDescrizioneArgomento() {
    DescrizioneArgomento.clear();
    const int righe = std::min(lstArgomenti->count(), int(IdArgomentoRiga.size()));
    for (int r = 0; r < righe; ++r) {
        if (IdArgomentoRiga[size_t(r)] == TestSettings.Argomento) {
            DescrizioneArgomento = lstArgomenti->item(r)->text();
            return;
        }
    }
}

void frmStart::AvviaTestProtetto(bool modoStampa) {
    try {
        AvviaTest(modoStampa);
    } catch (...) {
        ErroreInaspettato(this, QString(), DescrizioneEccezione());
    }
}

void frmStart::AvviaTest(bool modoStampa) {
    if (lstArgomenti->count() == 0) {
        Avviso(this, QStringLiteral("Selezionare l'argomento."), ui::Icona::Esclamazione);
        return;
    }
    const int ordine = OrdineScelto();
    if (ordine == OrdineSimulazioneUfficiale) {
        if (!AvviaSimulazione(modoStampa))
            return;
    }
    if (ordine == kOrdineSimulazione) {
        if (lstArgomenti->currentRow() == 0) {
            Avviso(this, QStringLiteral("Selezionare la specializzazione."), ui::Icona::Esclamazione);
            return;
        }
        LeggiArgomentoSelezionato();
        ComponiSimulazione();
    }
    if (ordine == kOrdineGazzetta) {
        const QString domanda =
            QStringLiteral("Per via delle impostazioni selezionate, il livello di casualità del "
                           "test sarà ridotto.\n\nSi vuole iniziare il test con queste "
                           "impostazioni?");
        if (ui::Messaggio(this, domanda, ui::Pulsanti::SiNo, ui::Icona::Esclamazione, kTitoloAttenzione) !=
            ui::Risposta::Si)
            return;
    }

    if (!modoStampa && ordine != OrdineSimulazioneUfficiale) {
        const bool conTempo = ckAbilitaTempo->isChecked();
        const QString testoOre = conTempo ? txtOre->text().trimmed() : QString();
        const QString testoMin = conTempo ? txtMin->text().trimmed() : QString();
        auto ore = testoOre.isEmpty() ? std::optional<double>(0) : NumeroLocale(testoOre);
        if (!ore || !Intero32(*ore)) {
            Avviso(this, QStringLiteral("Ore non indicate correttamente!"), ui::Icona::Critico);
            return;
        }
        auto minuti = testoMin.isEmpty() ? std::optional<double>(0) : NumeroLocale(testoMin);
        if (!minuti || !Intero32(*minuti)) {
            Avviso(this, QStringLiteral("Minuti non indicati correttamente!"), ui::Icona::Critico);
            return;
        }
        // Every full hour of minutes moves to the hours.
        if (*minuti >= 60) {
            const double ore_in_piu = std::floor(*minuti / 60);
            *minuti -= ore_in_piu * 60;
            *ore += ore_in_piu;
        }
        const auto oreIntere = Intero32(*ore);
        if (!oreIntere) {
            Avviso(this, QStringLiteral("Ore non indicate correttamente!"), ui::Icona::Critico);
            return;
        }
        TestSettings.Ore = *oreIntere;
        TestSettings.Minuti = *Intero32(*minuti);
    }

    TestSettings.DontMixAnswers = ckDontMixAnswers->isChecked();
    TestSettings.RecordErrors = ckRecordBad->isChecked();
    TestSettings.LowerCase = ckLowerCase->isChecked();
    ApplicaLowerCase();
    TestSettings.Ordine = ordine;
    if (ordine == OrdineSimulazioneUfficiale) {
        // Every topic: none is chosen (the number and the time came with the rules).
        TestSettings.Argomento = 0;
        DescrizioneArgomento.clear();
    } else {
        LeggiArgomentoSelezionato();
        TestSettings.Numero = InteroLocale(cbNumero->currentText().trimmed()).value_or(0);
    }
    const QString iniziale = txtNumeroIniziale->text().trimmed();
    TestSettings.IDIniziale = InteroLocale(iniziale).value_or(1);

    try {
        EseguiProcessoModale(*this, this);
    } catch (...) {
        ErroreInaspettato(this, QStringLiteral(" nell'estrazione dei quesiti"), DescrizioneEccezione());
        return;
    }

    PosizioneIniziale = -1;
    EsatteIniziali = 0;
    SalvataggioSospeso = false;

    if (!QuesitiTest || QuesitiTest->isEmpty()) {
        const std::optional<qint64> prossimo = ProssimoRipasso();
        if (ordine == OrdineRipassoProgrammato && prossimo)
            Avviso(this, ModRipasso::MessaggioNessuno(*prossimo), ui::Icona::Informazione);
        else
            Avviso(this, QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
                   ui::Icona::Esclamazione);
        Riavvia();
        return;
    }

    if (!modoStampa && ordine == OrdineSimulazioneUfficiale) {
        frmSimulazione::MostraNuova(cRegoleSimulazione::Leggi(), nullptr);
        close();
        return;
    }
    if (!modoStampa) {
        // The test window comes first, so that the program never runs out of windows.
        frmMain::MostraNuova();
        close();
        return;
    }

    if (QuesitiTest->Count() > kMaxQuesitiStampa) {
        Avviso(this,
               QStringLiteral("E' possibile stampare solo fino a ") + QString::number(kMaxQuesitiStampa) +
                   QStringLiteral(" quesiti per volta."),
               ui::Icona::Esclamazione);
    } else {
        SalvaSessione(NomeFileStampa(), 0);
        StampaPendente = true;
    }
    Riavvia();
}

void frmStart::Riavvia() {
    timRestarter->start();
}
