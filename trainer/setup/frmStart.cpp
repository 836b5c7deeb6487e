#include "trainer/setup/frmStart.h"

#include "bank/ModEdizione.h"
#include "bank/cDocumento.h"
#include "platform/core/cErrore.h"
#include "platform/Geometria.h"
#include "platform/TestoAdattato.h"
#include "platform/UiServices.h"
#include "platform/core/Settings.h"
#include "trainer/runner/frmMain.h"
#include "trainer/runner/frmModal.h"
#include "trainer/runner/frmAndamento.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/SalvaSessione.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// A test window that unloads hands the program back to a fresh setup window.
const bool kRitornoRegistrato = (frmMain::SetDopoScarico([] { frmStart::MostraNuova(); }), true);

} // namespace

namespace {

// Colours of the window (blue-green-red).
constexpr quint32 kRossoScuro = 0x00000080;
constexpr quint32 kGialloChiaro = 0x00C0FFFF;
constexpr quint32 kBianco = 0x00FFFFFF;
constexpr quint32 kPesca = 0x00C0E0FF;
constexpr quint32 kArancio = 0x0080C0FF;
constexpr quint32 kRosa = 0x00C0C0FF;

// Size of the window (outer, as designed) and the frame the system adds around the client area.
constexpr double kLarghezza = 10890;
constexpr double kAltezza = 6360;
constexpr double kBordoTw = 60;
constexpr double kTitoloTw = 330;

constexpr int kOrdineGazzetta = 3;
constexpr int kOrdineSimulazione = 5;
constexpr int kMaxQuesitiStampa = 1000;

const QString kTitoloAttenzione = QStringLiteral("Attenzione!");

QString Esadecimale(quint32 bgr) {
    return geo::ColoreBGR(bgr).name();
}

// A coloured, flat button face (the system style would hide the colour).
void ColoraPulsante(QPushButton* b, quint32 bgr) {
    const QColor c = geo::ColoreBGR(bgr);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px "
                                    "solid #404040; border-right-color: #202020; "
                                    "border-bottom-color: #202020; padding: 2px; }"
                                    "QPushButton:pressed { background-color: %2; }"
                                    "QPushButton:focus { border: 2px solid #202020; }"
                                    "QPushButton:disabled { color: #808080; }")
                         .arg(c.name(), c.darker(115).name()));
}

QLabel* Etichetta(QWidget* parent, const QString& testo, double left, double top, quint32 colore,
                  const QFont& font) {
    auto* l = new QLabel(testo, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Esadecimale(colore)));
    l->adjustSize();
    l->move(geo::TwipsToPxX(left), geo::TwipsToPxY(top));
    return l;
}

// Option and check boxes: white text on the window's colour.
QPalette PaletteOpzione() {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, geo::ColoreBGR(kRossoScuro));
    p.setColor(QPalette::WindowText, geo::ColoreBGR(kBianco));
    return p;
}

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

frmStart::frmStart(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    CostruisciControlli();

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

void frmStart::CostruisciControlli() {
    const QSize client(geo::TwipsToPxX(kLarghezza - 2 * kBordoTw),
                       geo::TwipsToPxY(kAltezza - kTitoloTw - 2 * kBordoTw));
    setFixedSize(client);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), QSize(geo::TwipsToPxX(kLarghezza), geo::TwipsToPxY(kAltezza)));
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }

    QPalette pal = palette();
    pal.setColor(QPalette::Window, geo::ColoreBGR(kRossoScuro));
    pal.setColor(QPalette::WindowText, geo::ColoreBGR(kBianco));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(FontDisegno(QStringLiteral("Tahoma"), 8.25, false));

    const QFont normale = font();
    QFont grassetto = normale;
    grassetto.setBold(true);

    // Product and edition.
    Etichetta(this, QStringLiteral("pelmora"), 180, 0, kGialloChiaro,
              FontDisegno(QStringLiteral("Arial"), 27.75, false));
    Etichetta(this, QStringLiteral(" v3.27 "), 2700, 330, kGialloChiaro, grassetto)
        ->setObjectName(QStringLiteral("lbVersione"));
    Etichetta(this, QStringLiteral("il software per la preparazione"), 195, 750, kBianco, normale);
    Etichetta(this, QStringLiteral("ai concorsi pubblici"), 195, 960, kBianco, normale);
    auto* miur = new QLabel(QStringLiteral("MIUR"), this);
    miur->setObjectName(QStringLiteral("lbMiur"));
    miur->setFont(FontDisegno(QStringLiteral("Arial"), 12, true));
    miur->setAlignment(Qt::AlignCenter);
    miur->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %1; background: transparent;")
                            .arg(Esadecimale(kGialloChiaro)));
    miur->setGeometry(geo::TwipsRect(195, 1320, 945, 420));
    auto* titolo = new QLabel(QStringLiteral("Scuole di specializzazione in Medicina 2008 / 2009"), this);
    titolo->setObjectName(QStringLiteral("lbTitolo"));
    titolo->setFont(FontDisegno(QStringLiteral("Arial"), 14.25, true, true));
    titolo->setWordWrap(true);
    titolo->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Esadecimale(kGialloChiaro)));
    titolo->setGeometry(geo::TwipsRect(1305, 1230, 3840, 1260));
    ui::AdattaAlRiquadro(titolo);

    // The maker and how the program is distributed.
    auto* sito = Etichetta(this, QStringLiteral("www.pelmora.example"), 0, 150, kGialloChiaro, grassetto);
    sito->setObjectName(QStringLiteral("lbSito"));
    sito->move(geo::TwipsToPxX(10725) - sito->width(), sito->y());
    auto* distribuzione =
        Etichetta(this, QStringLiteral("Distribuzione gratuita - contatti: info@pelmora.example"), 0, 360,
                  kBianco, normale);
    distribuzione->setObjectName(QStringLiteral("lbDistribuzione"));
    distribuzione->move(geo::TwipsToPxX(10725) - distribuzione->width(), distribuzione->y());

    // Language area (only editions with a foreign-language bank show it).
    lbArea = Etichetta(this, QStringLiteral("Selezionare la lingua:"), 180, 2130, kBianco, grassetto);
    lbArea->setObjectName(QStringLiteral("lbArea"));
    optArea0 = new QRadioButton(QStringLiteral("Inglese"), this);
    optArea0->setObjectName(QStringLiteral("optArea0"));
    optArea0->setGeometry(geo::TwipsRect(2250, 2100, 1215, 285));
    optArea1 = new QRadioButton(QStringLiteral("Francese"), this);
    optArea1->setObjectName(QStringLiteral("optArea1"));
    optArea1->setGeometry(geo::TwipsRect(3540, 2100, 1215, 285));
    for (QRadioButton* o : {optArea0, optArea1}) {
        o->setFont(grassetto);
        o->setPalette(PaletteOpzione());
        connect(o, &QRadioButton::clicked, this, [this] { SaltaSeFallisce([this] { SceltaArea(); }); });
    }

    // Topics.
    lbArgomenti = Etichetta(this, QStringLiteral("Selezionare l'argomento:"), 5370, 600, kBianco, grassetto);
    lbArgomenti->setObjectName(QStringLiteral("lbArgomenti"));
    lstArgomenti = new QListWidget(this);
    lstArgomenti->setObjectName(QStringLiteral("lstArgomenti"));
    lstArgomenti->setGeometry(geo::TwipsRect(5340, 930, 5355, 3000));
    lstArgomenti->setFont(FontDisegno(QStringLiteral("Tahoma"), 9, true));
    lstArgomenti->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArgomenti->setPalette(QApplication::palette());
    // A handle that stands out from its track, whatever the system style draws by default.
    lstArgomenti->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: #d4d4d4; width: 16px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: #7a7a7a; border: 1px solid #5a5a5a;"
                       " border-radius: 3px; min-height: 24px; margin: 1px 2px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    connect(lstArgomenti, &QListWidget::currentRowChanged, this,
            [this] { SaltaSeFallisce([this] { AggiornaControlli(); }); });

    // Order, number and start number.
    // The labels left of the fields end where the fields begin.
    const int finoAiCampi = geo::TwipsToPxX(2250 - 180 - 30);
    ui::AdattaLarghezza(Etichetta(this, QStringLiteral("Sequenza dei quesiti: "), 180, 2640, kBianco, grassetto),
                    finoAiCampi);
    cbOrdine = new QComboBox(this);
    cbOrdine->setObjectName(QStringLiteral("cbOrdine"));
    cbOrdine->setGeometry(geo::TwipsRect(2250, 2580, 2895, 345));
    connect(cbOrdine, &QComboBox::currentIndexChanged, this,
            [this] { SaltaSeFallisce([this] { AggiornaControlli(); }); });
    ui::AdattaLarghezza(Etichetta(this, QStringLiteral("Numero di quesiti: "), 180, 3090, kBianco, grassetto),
                    finoAiCampi);
    cbNumero = new QComboBox(this);
    cbNumero->setObjectName(QStringLiteral("cbNumero"));
    cbNumero->setGeometry(geo::TwipsRect(2250, 3030, 1485, 345));
    lbHdrNumeroIniziale =
        Etichetta(this, QStringLiteral("A partire dal quesito N.:"), 180, 3540, kBianco, grassetto);
    ui::AdattaLarghezza(lbHdrNumeroIniziale, finoAiCampi);
    lbHdrNumeroIniziale->setObjectName(QStringLiteral("lbHdrNumeroIniziale"));
    lbHdrNumeroIniziale->setVisible(false);
    txtNumeroIniziale = new QLineEdit(this);
    txtNumeroIniziale->setObjectName(QStringLiteral("txtNumeroIniziale"));
    txtNumeroIniziale->setGeometry(geo::TwipsRect(2250, 3480, 1485, 345));
    txtNumeroIniziale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNumeroIniziale->setMaxLength(5);
    txtNumeroIniziale->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(cbOrdine), static_cast<QWidget*>(cbNumero),
                       static_cast<QWidget*>(txtNumeroIniziale)})
        w->setPalette(QApplication::palette());

    // Options.
    auto casella = [&](QCheckBox*& ck, const char* nome, const QString& testo, double top) {
        ck = new QCheckBox(testo, this);
        ck->setObjectName(QLatin1String(nome));
        ck->setFont(grassetto);
        // White text on the window's colour; the tick box keeps its usual white face.
        ck->setPalette(PaletteOpzione());
        ck->setGeometry(geo::TwipsRect(240, top, 4845, 240));
        // A fallback face wider than the designed one must not clip the text.
        // First the room up to the command buttons, then a smaller face.
        ck->resize(std::min(ck->sizeHint().width(), geo::TwipsToPxX(5340 - 60 - 240)), ck->height());
        ck->resize(std::max(ck->width(), geo::TwipsToPxX(4845)), ck->height());
        while (ck->sizeHint().width() > ck->width() && ck->font().pointSizeF() > 6.5) {
            QFont f = ck->font();
            f.setPointSizeF(f.pointSizeF() - 0.25);
            ck->setFont(f);
        }
        ck->setMinimumHeight(ck->sizeHint().height());
        ck->resize(ck->width(), std::max(ck->height(), ck->sizeHint().height()));
    };
    casella(ckDontMixAnswers, "ckDontMixAnswers",
            QStringLiteral("Lascia le risposte nell'ordine originale (NON casuale)"), 4050);
    casella(ckRecordBad, "ckRecordBad", QStringLiteral("Registra le risposte errate"), 4350);
    casella(ckLowerCase, "ckLowerCase", QStringLiteral("Visualizza i testi in lettere tutte minuscole"),
            4650);
    ckLowerCase->setVisible(false);

    // Time limit.
    ckAbilitaTempo = new QPushButton(this);
    ckAbilitaTempo->setObjectName(QStringLiteral("ckAbilitaTempo"));
    ckAbilitaTempo->setCheckable(true);
    ckAbilitaTempo->setGeometry(geo::TwipsRect(210, 5175, 375, 375));
    ckAbilitaTempo->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #d4d0c8; border: 2px outset #f0f0f0; }"
                       "QPushButton:checked { background-color: %1; border: 2px inset #808080; }")
            .arg(Esadecimale(kGialloChiaro)));
    connect(ckAbilitaTempo, &QPushButton::clicked, this, [this] { ApplicaTempo(); });
    Etichetta(this, QStringLiteral("Tempo massimo:"), 690, 5160, kBianco, grassetto)
        ->setObjectName(QStringLiteral("lbTempoMassimo"));

    picBack = new QFrame(this);
    picBack->setObjectName(QStringLiteral("picBack"));
    picBack->setFrameShape(QFrame::NoFrame);
    picBack->setGeometry(geo::TwipsRect(3030, 5040, 1875, 675));
    picBack->setAutoFillBackground(true);
    Etichetta(picBack, QStringLiteral("Ore"), 60, 45, kBianco, grassetto);
    Etichetta(picBack, QStringLiteral("Minuti"), 1020, 45, kBianco, grassetto);
    Etichetta(picBack, QStringLiteral(":"), 855, 300, kBianco, grassetto);
    txtOre = new QLineEdit(picBack);
    txtOre->setObjectName(QStringLiteral("txtOre"));
    txtOre->setGeometry(geo::TwipsRect(60, 300, 735, 285));
    txtMin = new QLineEdit(QStringLiteral("50"), picBack);
    txtMin->setObjectName(QStringLiteral("txtMin"));
    txtMin->setGeometry(geo::TwipsRect(1020, 300, 735, 285));
    for (QLineEdit* t : {txtOre, txtMin}) {
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setPalette(QApplication::palette());
    }
    // The panel and the option boxes take the window's colour.
    picBack->setPalette(pal);

    // Commands.
    auto pulsante = [&](QPushButton*& b, const char* nome, const QString& testo, double left, double top,
                        double width, quint32 colore, bool forte) {
        b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(geo::TwipsRect(left, top, width, 495));
        if (forte)
            b->setFont(FontDisegno(QStringLiteral("Tahoma"), 9.75, true));
        ColoraPulsante(b, colore);
    };
    pulsante(cmdInizia, "cmdInizia", QStringLiteral("> INIZIA NUOVO TEST <"), 5340, 4140, 2895, kPesca, true);
    pulsante(cmdStampa, "cmdStampa", QStringLiteral("Stampa nuovo test"), 5340, 4680, 2895, kPesca, true);
    pulsante(cmdAndamento, "cmdAndamento", QStringLiteral("Andamento"), 5340, 5220, 2895, kPesca, true);
    cmdStampa->setVisible(false);
    pulsante(cmdCarica, "cmdCarica", QStringLiteral("Carica un test in sospeso"), 8280, 4140, 2445, kArancio,
             false);
    pulsante(cmdStatistiche, "cmdStatistiche", QStringLiteral("Visualizza statistiche"), 8280, 4680, 2445,
             kArancio, false);
    pulsante(cmdEsci, "cmdEsci", QStringLiteral("Esci"), 8280, 5220, 2445, kRosa, false);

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
            dlg.exec();
        } catch (...) {
            ErroreInaspettato(this, QString(), DescrizioneEccezione());
        }
    });
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);

    // Timers.
    timRestarter = new QTimer(this);
    timRestarter->setInterval(10);
    connect(timRestarter, &QTimer::timeout, this, &frmStart::TickRestarter);
    timLanciaStampa = new QTimer(this);
    timLanciaStampa->setInterval(100);
    connect(timLanciaStampa, &QTimer::timeout, this, &frmStart::TickLanciaStampa);

    setTabOrder(lstArgomenti, cbOrdine);
    setTabOrder(cbOrdine, cbNumero);
    setTabOrder(cbNumero, txtNumeroIniziale);
    setTabOrder(txtNumeroIniziale, ckDontMixAnswers);
    setTabOrder(ckDontMixAnswers, ckRecordBad);
    setTabOrder(ckRecordBad, ckLowerCase);
    setTabOrder(ckLowerCase, ckAbilitaTempo);
    setTabOrder(ckAbilitaTempo, txtOre);
    setTabOrder(txtOre, txtMin);
    setTabOrder(txtMin, cmdInizia);
    setTabOrder(cmdInizia, cmdStampa);
    setTabOrder(cmdStampa, cmdAndamento);
    setTabOrder(cmdAndamento, cmdCarica);
    setTabOrder(cmdCarica, cmdStatistiche);
    setTabOrder(cmdStatistiche, cmdEsci);
}

// --- Progress window process: the extraction ---------------------------------------------------

bool frmStart::AbortAllowed() const {
    return false;
}
QString frmStart::WindowCaption() const {
    return {};
}
QString frmStart::WindowText() const {
    return QStringLiteral("Estrazione quesiti in corso...");
}

void frmStart::Execute() {
    ScriviLog(QStringLiteral("DOM:") + RigaImpostazioni());
    EstraiQuesiti();
}

void frmStart::Abort() {}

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
    try {
        LeggiArgomentoSelezionato();
        frmStatistiche dlg(this);
        dlg.exec();
    } catch (...) {
        ErroreInaspettato(this, QString(), DescrizioneEccezione());
    }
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
    cbOrdine->addItems({QStringLiteral("Casuale"), QStringLiteral("Prima le risposte errate"),
                        QStringLiteral("Prima i quesiti meno proposti"),
                        QStringLiteral("Originale come da gazzetta"),
                        QStringLiteral("Solo le risposte errate"), QStringLiteral("SIMULAZIONE ESAME")});
    cbNumero->addItems({QStringLiteral("Tutti"), QStringLiteral("30"), QStringLiteral("60"),
                        QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500")});
    cbOrdine->setCurrentIndex(-1);
    cbNumero->setCurrentIndex(-1);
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
        if (ordine && *ordine >= 0 && *ordine < cbOrdine->count())
            cbOrdine->setCurrentIndex(*ordine);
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
    st::Scrivi(QStringLiteral("Area"), optArea0->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    st::Scrivi(QStringLiteral("Argomento"), QString::number(lstArgomenti->currentRow()));
    st::Scrivi(QStringLiteral("Numero"), cbNumero->currentText());
    st::Scrivi(QStringLiteral("Ordine"), QString::number(cbOrdine->currentIndex()));
    st::Scrivi(QStringLiteral("IDIniziale"), txtNumeroIniziale->text().trimmed());
    st::Scrivi(QStringLiteral("DontMixAnswers"), vf(ckDontMixAnswers->isChecked()));
    st::Scrivi(QStringLiteral("RecordErrors"), vf(ckRecordBad->isChecked()));
    st::Scrivi(QStringLiteral("LowerCase"), vf(ckLowerCase->isChecked()));
}

void frmStart::AggiornaControlli() {
    const int ordine = cbOrdine->currentIndex();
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
    SaltaSeFallisce([&] {
        const bool gazzetta = ordine == kOrdineGazzetta;
        txtNumeroIniziale->setVisible(gazzetta);
        lbHdrNumeroIniziale->setVisible(gazzetta);
    });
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
    const int ordine = cbOrdine->currentIndex();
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

    if (!modoStampa) {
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
    LeggiArgomentoSelezionato();

    TestSettings.Numero = InteroLocale(cbNumero->currentText().trimmed()).value_or(0);
    const QString iniziale = txtNumeroIniziale->text().trimmed();
    TestSettings.IDIniziale = InteroLocale(iniziale).value_or(1);

    try {
        EseguiProcessoModale(*this, this);
    } catch (...) {
        ErroreInaspettato(this, QStringLiteral(" nell'estrazione dei quesiti"),
                          DescrizioneEccezione());
        return;
    }

    PosizioneIniziale = -1;
    EsatteIniziali = 0;
    SalvataggioSospeso = false;

    if (!QuesitiTest || QuesitiTest->isEmpty()) {
        Avviso(this, QStringLiteral("Nessun quesito trovato per i filtri impostati!"),
               ui::Icona::Esclamazione);
        Riavvia();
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
