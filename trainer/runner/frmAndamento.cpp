// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmAndamento.h"

#include "bank/cDocumento.h"
#include "platform/core/DataFolders.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModRipasso.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/runner/cMousePointer.h"
#include "trainer/runner/cTabellaProve.h"
#include "trainer/runner/frmAndamentoAspetto.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QValueAxis>
#include <algorithm>

namespace ui = platform::ui;

namespace geo = platform::geo;

using namespace andamento;

namespace {

// The trainer's colours: the setup window's light yellow, its button faces, and the
// feedback box's green and red.
const QColor kGialloChiaro(255, 255, 192);
const QColor kArancio(255, 192, 128);
const QColor kVerde(0, 140, 0);
const QColor kRossoErrate(220, 50, 50);
const QColor kBlu(0, 0, 128);

const QString kMaiPraticato = QStringLiteral(" (mai praticato)");

QChartView* vistaGrafico(QWidget* parent, const QString& nome, const QString& titolo) {
    auto* chart = new QChart;
    chart->setTitle(titolo);
    QFont f = chart->titleFont();
    f.setBold(true);
    f.setPointSizeF(10);
    chart->setTitleFont(f);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* v = new QChartView(chart, parent);
    v->setObjectName(nome);
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(kMinimoGrafico);
    return v;
}

// Empties a chart of its series and axes.
void svuota(QChart* c) {
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
}

QValueAxis* assePercento(const QString& titolo) {
    auto* a = new QValueAxis;
    a->setRange(0, 100);
    a->setTickCount(6);
    a->setLabelFormat(QStringLiteral("%d%%"));
    a->setTitleText(titolo);
    return a;
}

// A filled dot with a thin white rim, as the charts draw the points of a scatter series. The
// series centres the image by its size in pixels, so it is made at one pixel per unit.
QImage immaginePunto(const QColor& colore, int diametro) {
    QImage img(diametro, diametro, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(colore);
    p.drawEllipse(QRectF(0.5, 0.5, diametro - 1, diametro - 1));
    return img;
}

// Fits a column to the widest of the given rows' cells, as resizeColumnToContents does for every
// row (up to a thousand): for a long history that costs more than reading it, and these columns
// hold texts of a few known kinds.
void adattaColonna(QTableView* t, int colonna, const QList<int>& righe) {
    int larghezza = t->horizontalHeader()->sectionSizeHint(colonna);
    for (int r : righe)
        larghezza = qMax(larghezza, t->sizeHintForIndex(t->model()->index(r, colonna)).width() +
                                        (t->showGrid() ? 1 : 0));
    t->setColumnWidth(colonna, larghezza);
}

// The row whose text in the column is the longest (the first of them).
int rigaPiuLunga(const QAbstractItemModel* m, int colonna) {
    int riga = 0;
    qsizetype lunghezza = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (const qsizetype l = m->index(r, colonna).data().toString().size(); l > lunghezza) {
            lunghezza = l;
            riga = r;
        }
    return riga;
}

// A column of charts that scrolls up and down by itself, inside the splitter that holds it.
void ScorreDaSola(QSplitter* splitter, QWidget* colonna, const QString& nome) {
    auto* s = new QScrollArea(splitter);
    s->setObjectName(nome);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(colonna);
    s->viewport()->setAutoFillBackground(false);
    s->setMinimumWidth(kMinimoGrafico.width() + s->verticalScrollBar()->sizeHint().width());
}

} // namespace

// ---------------------------------------------------------------- window

frmAndamento::frmAndamento(QWidget* parent, const QString& percorso, const QDate& oggi)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_percorso(percorso.isEmpty() ? ModStoricoTest::NomeFileStorico() : percorso), m_oggi(oggi) {
    CostruisciControlli();
    Carica();
}

frmAndamento::~frmAndamento() = default;

void frmAndamento::CostruisciControlli() {
    setObjectName(QStringLiteral("frmAndamento"));
    setModal(true);
    setWindowTitle(QStringLiteral("Andamento"));
    setSizeGripEnabled(true);
    ui::ColoraSfondo(this, kRossoScuro);
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(10, 8, 10, 10);

    // The topic box.
    auto* alto = new QHBoxLayout;
    auto* lbArgomento = new QLabel(QStringLiteral("Argomento:"), this);
    lbArgomento->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(kGialloChiaro.name()));
    cbArgomenti = new QComboBox(this);
    cbArgomenti->setObjectName(QStringLiteral("cbArgomenti"));
    cbArgomenti->setMinimumContentsLength(30);
    cbArgomenti->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    alto->addWidget(lbArgomento);
    alto->addWidget(cbArgomenti);
    alto->addStretch(1);
    auto* lato = new QSplitter(Qt::Vertical);
    principale->addLayout(alto);

    m_pagine = new QStackedWidget(this);
    lbAvviso = new QLabel(m_pagine);
    lbAvviso->setObjectName(QStringLiteral("lbAvviso"));
    lbAvviso->setTextFormat(Qt::PlainText);
    lbAvviso->setWordWrap(true);
    lbAvviso->setAlignment(Qt::AlignCenter);
    lbAvviso->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13pt; font-weight: bold;").arg(kGialloChiaro.name()));
    m_pagine->addWidget(lbAvviso);

    // Charts 1 and 3 with the table on the left, the topics on the right.
    auto* contenuto = new QSplitter(Qt::Horizontal, m_pagine);
    auto* sinistra = new QSplitter(Qt::Vertical, contenuto);
    // The two charts scroll by themselves when the window is too short for them, so that the table
    // and its button under them stay in view.
    auto* grafici = new QSplitter(Qt::Vertical);
    grProve = vistaGrafico(grafici, QStringLiteral("grProve"), QStringLiteral("Risultato dei test"));
    grAttivita = vistaGrafico(grafici, QStringLiteral("grAttivita"),
                              QStringLiteral("Risposte al giorno (ultimi 90 giorni)"));
    ScorreDaSola(sinistra, grafici, QStringLiteral("scrGrafici"));

    auto* pannelloTabella = new QWidget(sinistra);
    auto* lt = new QVBoxLayout(pannelloTabella);
    lt->setContentsMargins(0, 0, 0, 0);
    lvProve = new QTableView(pannelloTabella);
    lvProve->setObjectName(QStringLiteral("lvProve"));
    m_tabella = new cTabellaProve(this);
    lvProve->setModel(m_tabella);
    lvProve->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvProve->setSelectionMode(QAbstractItemView::SingleSelection);
    lvProve->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvProve->verticalHeader()->setVisible(false);
    lvProve->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvProve->verticalHeader()->setDefaultSectionSize(lvProve->fontMetrics().height() + 6);
    lvProve->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lvProve->setWordWrap(false);
    lt->addWidget(lvProve);
    auto* pulsanti = new QHBoxLayout;
    cmdRivedi = new QPushButton(QStringLiteral("Rivedi"), pannelloTabella);
    cmdRivedi->setObjectName(QStringLiteral("cmdRivedi"));
    cmdRivedi->setAutoDefault(false);
    ColoraPulsante(cmdRivedi, kArancio);
    pulsanti->addWidget(cmdRivedi);
    pulsanti->addStretch(1);
    lt->addLayout(pulsanti);
    sinistra->setStretchFactor(0, 5);
    sinistra->setStretchFactor(1, 3);

    // So does the topics column, beside the table.
    ScorreDaSola(contenuto, lato, QStringLiteral("scrArgomenti"));
    grArgomenti = vistaGrafico(lato, QStringLiteral("grArgomenti"),
                               QStringLiteral("Esatte per argomento (tra parentesi le risposte)"));
    grConoscenza = vistaGrafico(lato, QStringLiteral("grConoscenza"),
                                QStringLiteral("Conoscenza stimata per argomento (quesiti visti)"));
    grRipassi = vistaGrafico(lato, QStringLiteral("grRipassi"),
                             QStringLiteral("Ripassi previsti nei prossimi 30 giorni"));
    CostruisciSimulazioni(lato, alto);
    contenuto->setStretchFactor(0, 3);
    contenuto->setStretchFactor(1, 2);
    m_pagine->addWidget(contenuto);
    // Below the smallest size of its charts the window keeps its topic box and "Chiudi" and
    // scrolls what lies between, so that it fits any screen at any scale.
    auto* scorrimento = new QScrollArea(this);
    scorrimento->setObjectName(QStringLiteral("scrContenuto"));
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setWidgetResizable(true);
    scorrimento->setWidget(m_pagine);
    scorrimento->viewport()->setAutoFillBackground(false);
    m_pagine->setAutoFillBackground(false);
    principale->addWidget(scorrimento, 1);
    m_contenuto = contenuto;

    cmdChiudi = PulsanteChiudi(this, principale);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    connect(cmdRivedi, &QPushButton::clicked, this, &frmAndamento::Rivedi);
    connect(lvProve, &QTableView::doubleClicked, this, [this] { Rivedi(); });
    TastieraTabella();
    grArgomenti->installEventFilter(this);
    grConoscenza->installEventFilter(this);
    ui::Descrivi(cbArgomenti, QStringLiteral("Argomento"),
                 QStringLiteral("L'argomento di cui mostrare i risultati e i test"));
    ui::Descrivi(lvProve, QStringLiteral("Test svolti"),
                 QStringLiteral("Un test per riga, il più recente in alto; Invio ne rivede le risposte"));
    ui::Descrivi(cmdRivedi, cmdRivedi->text(), cmdRivedi->toolTip());
    ui::Descrivi(cmdChiudi, cmdChiudi->text(), QStringLiteral("Chiude la finestra"));
    for (QChartView* v : {grProve, grAttivita, grArgomenti})
        ui::Descrivi(v, v->chart()->title(), QStringLiteral("Grafico"));
    connect(lvProve->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { cmdRivedi->setEnabled(ProvaSelezionata() != 0); });
    connect(cbArgomenti, &QComboBox::currentIndexChanged, this, [this] {
        RiempiTabella();
        AggiornaFiltrati();
    });

    // Readable from 1366 x 768 up: most of the screen, never more.
    QSize dimensione(1240, 700);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        dimensione = dimensione.boundedTo(s->availableGeometry().size() * 0.95);
    resize(dimensione);
    // The topic chart gets two fifths of the width from the start: its labels hold a topic's
    // whole name and its number of answers, and the table on the left would otherwise take all.
    m_contenuto->setSizes({dimensione.width() * 3 / 5, dimensione.width() * 2 / 5});
    // And the charts their share of the height: a chart may shrink a long way (on a small screen at
    // a large scale), so the splitters start from these weights rather than from the views' hints.
    sinistra->setSizes({5 * dimensione.height(), 3 * dimensione.height()});
    grafici->setSizes({3 * dimensione.height(), 2 * dimensione.height()});
    // On the right the topics get nearly all of it, so that each name has the height of its line
    // (the charts below start at their least height and grow by their splitter).
    QList<int> pesi(lato->count(), dimensione.height());
    pesi[0] = 12 * dimensione.height();
    lato->setSizes(pesi);
}

void frmAndamento::Carica() {
    m_errore.clear();
    {
        cStorico storico;
        if (!storico.Apri(m_percorso, cStorico::Modo::Lettura)) {
            // No file yet is an empty history; any other failure is said as such.
            if (QFileInfo::exists(m_percorso))
                m_errore = storico.Motivo();
        } else if (!m_modello.Carica(storico, m_oggi)) {
            m_errore = m_modello.Errore();
        }
        CaricaSimulazioni(m_errore.isEmpty() && storico.Aperto() ? &storico : nullptr);
    }
    if (!m_errore.isEmpty()) {
        m_modello.Svuota();
        lbAvviso->setText(
            QStringLiteral("Non è stato possibile leggere lo storico dei test (%1).").arg(m_errore));
    } else {
        lbAvviso->setText(
            QStringLiteral("Non hai ancora svolto nessun test: l'andamento comparirà qui dopo la "
                           "prima risposta."));
    }
    const bool grafici = m_errore.isEmpty() && !m_modello.Prove().isEmpty();
    m_pagine->setCurrentIndex(grafici ? 1 : 0);
    cbArgomenti->setEnabled(grafici);

    const QSignalBlocker blocco(cbArgomenti);
    cbArgomenti->clear();
    cbArgomenti->addItem(cModelloAndamento::Tutti);
    cbArgomenti->addItems(m_modello.Argomenti());
    RiempiTabella();
    DisegnaArgomenti();
    DisegnaSimulazioni();
    if (grafici)
        CaricaMemoria();
    AggiornaFiltrati();
}

void frmAndamento::CaricaMemoria() {
    QChart* c = grConoscenza->chart();
    svuota(c);
    const QString banca =
        TestSettings.NomeFileBanca.isEmpty() ? NomeFileBancaEdizione : TestSettings.NomeFileBanca;
    auto doc = std::make_shared<cDocumento>();
    try {
        doc->LoadSenzaTesti(platform::InBankFolder(banca));
    } catch (const std::exception&) {
        return; // without the bank there is nothing to measure the memory against
    }
    m_bancaMemoria = doc;
    m_memoria = ModRipasso::CaricaMemoria(m_percorso);
    const qint64 oggi = m_oggi.toJulianDay();
    const QList<ModRipasso::cConoscenzaArgomento> argomenti =
        ModRipasso::Conoscenza(*doc, *m_memoria, oggi, ritenzione::Leggi());
    if (argomenti.isEmpty())
        return;
    auto* barre = new QBarSet(QStringLiteral("Conoscenza stimata"));
    barre->setColor(kVerde);
    QStringList categorie;
    // From the bottom up: the first topic of the bank stands at the top.
    for (auto it = argomenti.crbegin(); it != argomenti.crend(); ++it) {
        *barre << 100.0 * it->Conoscenza();
        categorie << QStringLiteral("%1 (%2)").arg(it->Argomento, it->Copertura());
    }
    auto* serie = new QHorizontalBarSeries;
    serie->append(barre);
    serie->setBarWidth(0.8);
    c->addSeries(serie);
    c->legend()->setVisible(false);
    auto* y = new QBarCategoryAxis;
    c->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    MettiCategorie(grConoscenza, categorie);
    auto* x = assePercento(QStringLiteral("% ricordata oggi"));
    c->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
}

void frmAndamento::DisegnaRipassi(const QString& filtro) {
    QChart* c = grRipassi->chart();
    svuota(c);
    if (!m_bancaMemoria || !m_memoria)
        return;
    cQuesiti lista;
    for (const cArgomentoPtr& a : m_bancaMemoria->Argomenti())
        if (a && (filtro == cModelloAndamento::Tutti || a->Descrizione == filtro))
            for (const cQuesitoPtr& q : m_bancaMemoria->Quesiti().FilterByArgomento(a))
                lista.AddObject(q);
    const qint64 oggi = m_oggi.toJulianDay();
    const QList<qint32> conti = ModRipasso::RipassiPrevisti(lista, *m_memoria, oggi, ritenzione::Leggi());
    auto* barre = new QBarSet(QStringLiteral("Ripassi"));
    barre->setColor(kArancio);
    QStringList categorie;
    qint32 massimo = 0;
    for (int i = 0; i < conti.size(); ++i) {
        *barre << conti[i];
        massimo = qMax(massimo, conti[i]);
        // A label every five days keeps thirty bars readable.
        categorie << (i % 5 == 0 ? m_oggi.addDays(i).toString(QStringLiteral("dd/MM"))
                                 : QString(i, QLatin1Char(' ')));
    }
    auto* serie = new QBarSeries;
    serie->append(barre);
    serie->setBarWidth(0.9);
    c->addSeries(serie);
    c->legend()->setVisible(false);
    auto* x = new QBarCategoryAxis;
    x->append(categorie);
    c->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    y->setRange(0, qMax(5, massimo + massimo / 10 + 1));
    y->applyNiceNumbers();
    c->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
}

QString frmAndamento::Avviso() const {
    return MostraGrafici() ? QString() : lbAvviso->text();
}

bool frmAndamento::MostraGrafici() const {
    return m_pagine->currentIndex() == 1;
}

void frmAndamento::RiempiTabella() {
    // The table follows the topic box as the charts do; "Solo le simulazioni ufficiali" narrows it
    // to the simulations.
    m_proveMostrate = m_modello.ProveArgomento(FiltroArgomento());
    if (ckSoloSimulazioni && ckSoloSimulazioni->isChecked())
        m_proveMostrate.removeIf([](const cRigaProva& r) { return r.Ordine != OrdineSimulazioneUfficiale; });
    const QList<cRigaProva>& prove = m_proveMostrate;
    m_tabella->Imposta(&prove);
    if (!prove.isEmpty()) {
        // Every date has the same form: the first and the last row stand for all of them.
        QHash<qint32, int> ordini; // a row of each order
        for (int i = 0; i < prove.size(); ++i)
            ordini.insert(prove[i].Ordine, i);
        adattaColonna(lvProve, 0, {0, int(prove.size()) - 1});
        adattaColonna(lvProve, 2, ordini.values());
        // The counts, the percentage and the duration: their digits are all as wide, so the row
        // with the longest text is the widest one (an hour's "1:01:05" among minutes' "6:40",
        // "(interrotto)" after it); the topic takes what is left.
        for (int c = 3; c < m_tabella->columnCount(); ++c)
            adattaColonna(lvProve, c, {0, int(prove.size()) - 1, rigaPiuLunga(m_tabella, c)});
        lvProve->selectRow(0);
    }
    cmdRivedi->setEnabled(ProvaSelezionata() != 0);
}

void frmAndamento::ImpostaArgomentiBanca(const QStringList& argomenti) {
    m_argomentiBanca = argomenti;
    if (MostraGrafici())
        DisegnaArgomenti();
}

QStringList frmAndamento::MaiPraticati() const {
    QSet<QString> praticati;
    for (const cBarraArgomento& b : m_modello.PerArgomento())
        praticati.insert(b.Argomento);
    QStringList out;
    for (const QString& a : m_argomentiBanca)
        if (!a.trimmed().isEmpty() && !praticati.contains(a) && !out.contains(a))
            out << a;
    return out;
}

void frmAndamento::DisegnaArgomenti() {
    QChart* c = grArgomenti->chart();
    svuota(c);
    const QList<cBarraArgomento> barre = m_modello.PerArgomento();
    if (barre.isEmpty())
        return;
    auto* sempre = new QBarSet(QStringLiteral("Da sempre"));
    auto* recenti = new QBarSet(QStringLiteral("Ultimi 30 giorni"));
    sempre->setColor(kBlu);
    recenti->setColor(kArancio);
    QStringList categorie;
    // Bars go from the bottom up: the weakest topic is added last, so it stands at the top.
    for (auto it = barre.crbegin(); it != barre.crend(); ++it) {
        *sempre << it->Percento();
        *recenti << it->Percento30();
        categorie << QStringLiteral("%1 (%2)").arg(it->Argomento).arg(it->Risposte);
    }
    // The bank's topics never practised stand at the very top, named as such.
    for (const QString& a : MaiPraticati()) {
        *sempre << 0;
        *recenti << 0;
        categorie << a + kMaiPraticato;
    }
    auto* serie = new QHorizontalBarSeries;
    serie->append(sempre);
    serie->append(recenti);
    serie->setBarWidth(0.8);
    c->addSeries(serie);
    auto* y = new QBarCategoryAxis;
    c->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    MettiCategorie(grArgomenti, categorie);
    auto* x = assePercento(QStringLiteral("% esatte"));
    c->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
}

void frmAndamento::MettiCategorie(QChartView* v, const QStringList& intere) {
    m_categorieIntere.insert(v, intere);
    AdattaCategorie(v);
}

void frmAndamento::AdattaCategorie(QChartView* v) {
    const QStringList intere = m_categorieIntere.value(v);
    QBarCategoryAxis* asse = nullptr;
    for (QAbstractAxis* a : v->chart()->axes(Qt::Vertical))
        if (auto* b = qobject_cast<QBarCategoryAxis*>(a))
            asse = b;
    if (!asse || intere.isEmpty())
        return;
    // The chart gives the axes on its left at most two fifths of its width; the tick and the room
    // around each label take a few pixels of that. Qt would cut the label's end, and with it the
    // count in brackets: the name is shortened instead.
    const QMargins m = v->chart()->margins();
    const double larghezza = 0.4 * (v->width() - m.left() - m.right()) - 16;
    QStringList corte;
    for (const QString& intera : intere) {
        QString corta = ui::AccorciaTenendoCoda(intera, asse->labelsFont(), larghezza);
        // Too narrow even for the words: the count of its answers, none, says the same.
        if (intera.endsWith(kMaiPraticato) &&
            QFontMetricsF(asse->labelsFont()).horizontalAdvance(corta) > larghezza)
            corta = ui::AccorciaTenendoCoda(intera.chopped(kMaiPraticato.size()) + QStringLiteral(" (0)"),
                                            asse->labelsFont(), larghezza);
        // Two names cut to the same start stay two categories (an axis drops a repeated one): an
        // invisible mark before the ellipsis tells them apart.
        while (corte.contains(corta))
            corta.insert(std::max<qsizetype>(0, corta.indexOf(QChar(0x2026))), QChar(0x200B));
        corte << corta;
    }
    if (asse->categories() != corte)
        asse->setCategories(corte);
    // And each its line: a chart shorter than its labels would cut them all. The rest is the
    // title, the legend, the bottom axis with its title and the margins.
    const int riga = QFontMetrics(asse->labelsFont()).height() + 14;
    const int resto = 2 * QFontMetrics(v->chart()->titleFont()).height() +
                      3 * QFontMetrics(asse->labelsFont()).height() + 40;
    v->setMinimumHeight(std::max(kMinimoGrafico.height(), int(corte.size()) * riga + resto));
}

QString frmAndamento::FiltroArgomento() const {
    return cbArgomenti->currentIndex() > 0 ? cbArgomenti->currentText() : cModelloAndamento::Tutti;
}

void frmAndamento::AsseDelTempo(QDateTimeAxis* x, const QDateTime& da, const QDateTime& a) {
    // The labels fit the span: several tests on one day read as times of that day (the date in
    // the axis title), a few days as day and time, longer spans as dates.
    const qint64 durata = da.secsTo(a);
    if (da.date() == a.date()) {
        x->setFormat(QStringLiteral("HH:mm"));
        x->setTitleText(QLocale(QLocale::Italian).toString(da.date(), QStringLiteral("dddd d MMMM yyyy")));
    } else if (durata <= 7 * 86400) {
        x->setFormat(QStringLiteral("dd/MM HH:mm"));
        x->setTitleText(QString());
    } else {
        x->setFormat(QStringLiteral("dd/MM/yy"));
        x->setTitleText(QString());
    }
    // A little room on both sides, so the first and last points are not cut in half; in
    // proportion to the span, so that the points spread over the whole width.
    const qint64 margine = durata > 0 ? qMax<qint64>(60, durata / 20) : 1800;
    x->setRange(da.addSecs(-margine), a.addSecs(margine));
}

void frmAndamento::AggiornaFiltrati() {
    const QString filtro = FiltroArgomento();

    // Tests over time.
    {
        QChart* c = grProve->chart();
        svuota(c);
        const QList<cPuntoProva> punti = m_modello.Andamento(filtro);
        // The tests as dots without a line between them. A scatter series makes a graphics item of
        // every dot, which for a few thousand tests costs more than all the rest of the window: one
        // dot image stamped at each point draws the same picture at a fraction of the cost.
        auto* prove = new QLineSeries;
        prove->setName(QStringLiteral("% esatte del test"));
        prove->setPen(QPen(QBrush(kBlu), 1, Qt::NoPen));
        prove->setMarkerSize(8);
        prove->setLightMarker(immaginePunto(kBlu, 8));
        auto* media = new QLineSeries;
        media->setName(QStringLiteral("Media degli ultimi 5"));
        media->setPen(QPen(kVerde, 2));
        for (const cPuntoProva& p : punti) {
            prove->append(double(p.Quando.toMSecsSinceEpoch()), p.Percento);
            media->append(double(p.Quando.toMSecsSinceEpoch()), p.Media);
        }
        c->addSeries(media);
        c->addSeries(prove);
        auto* x = new QDateTimeAxis;
        x->setTickCount(6);
        QDateTime da = punti.isEmpty() ? m_oggi.startOfDay() : punti.first().Quando;
        QDateTime a = punti.isEmpty() ? m_oggi.startOfDay() : punti.last().Quando;
        AsseDelTempo(x, da, a);
        c->addAxis(x, Qt::AlignBottom);
        auto* y = assePercento(QString());
        c->addAxis(y, Qt::AlignLeft);
        for (QAbstractSeries* s :
             {static_cast<QAbstractSeries*>(media), static_cast<QAbstractSeries*>(prove)}) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
    }
    // Answers per day.
    {
        QChart* c = grAttivita->chart();
        svuota(c);
        const QList<cGiornoAttivita> giorni = m_modello.Attivita(filtro);
        // Right answers from the bottom, wrong ones stacked on them: two areas, told apart by
        // colour and named in the legend.
        auto* esatte = new QLineSeries;
        auto* tutte = new QLineSeries;
        auto* base = new QLineSeries;
        qint32 massimo = 0;
        for (const cGiornoAttivita& g : giorni) {
            // A step per day: flat across the day, so a day reads as a block; today's block ends
            // where the axis does, at the end of today.
            const double inizio = double(g.Giorno.startOfDay().toMSecsSinceEpoch());
            const double fine = double(g.Giorno.endOfDay().toMSecsSinceEpoch());
            for (const double t : {inizio, fine}) {
                esatte->append(t, g.Esatte);
                tutte->append(t, g.Risposte);
                base->append(t, 0);
            }
            massimo = qMax(massimo, g.Risposte);
        }
        auto* areaEsatte = new QAreaSeries(esatte, base);
        areaEsatte->setName(QStringLiteral("Esatte"));
        areaEsatte->setColor(kVerde);
        areaEsatte->setBorderColor(kVerde);
        auto* areaErrate = new QAreaSeries(tutte, esatte);
        areaErrate->setName(QStringLiteral("Errate"));
        areaErrate->setColor(kRossoErrate);
        areaErrate->setBorderColor(kRossoErrate);
        c->addSeries(areaEsatte);
        c->addSeries(areaErrate);
        c->legend()->setVisible(true);
        c->legend()->setAlignment(Qt::AlignTop);
        auto* x = new QDateTimeAxis;
        x->setFormat(QStringLiteral("dd/MM"));
        x->setTickCount(7);
        // The last label is today.
        if (!giorni.isEmpty())
            x->setRange(giorni.first().Giorno.startOfDay(), giorni.last().Giorno.endOfDay());
        c->addAxis(x, Qt::AlignBottom);
        auto* y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%d"));
        y->setRange(0, qMax(5, massimo + massimo / 10 + 1));
        y->applyNiceNumbers();
        c->addAxis(y, Qt::AlignLeft);
        for (QAreaSeries* a : {areaEsatte, areaErrate}) {
            a->attachAxis(x);
            a->attachAxis(y);
        }
    }
    DisegnaRipassi(filtro);
}

void frmAndamento::TastieraTabella() {
    // Tab and Ctrl+Tab leave the table for the next control (a table that kept Tab for its cells
    // trapped the keyboard, and Ctrl+Tab there cleared the selection); Enter on a row reviews it.
    lvProve->setTabKeyNavigation(false);
    lvProve->installEventFilter(this);
    cmdRivedi->setToolTip(QStringLiteral("Rivedi le risposte del test scelto (Invio o doppio clic)"));
}

bool frmAndamento::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::Resize && (obj == grArgomenti || obj == grConoscenza)) {
        AdattaCategorie(static_cast<QChartView*>(obj)); // the view has its new size already
    }
    if (obj == lvProve && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && ProvaSelezionata() != 0) {
            Rivedi();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

qint64 frmAndamento::ProvaSelezionata() const {
    const QModelIndexList righe = lvProve->selectionModel()->selectedRows();
    return righe.isEmpty() ? 0 : righe.first().data(Qt::UserRole).toLongLong();
}

frmRevisione* frmAndamento::CreaRevisione(qint64 idProva) {
    QList<cRispostaStorico> risposte;
    QString titolo = QStringLiteral("Rivedi il test");
    QString banca;
    {
        cStorico storico;
        if (storico.Apri(m_percorso, cStorico::Modo::Lettura)) {
            // A test of several sittings is reviewed as it ended.
            risposte = cModelloAndamento::RisposteUnite(storico, m_modello.Sedute(idProva));
            for (const cProvaStorico& p : storico.Prove()) {
                if (p.Id == idProva) {
                    banca = p.Banca;
                    titolo = QStringLiteral("Rivedi il test del %1").arg(DataOra(p.Inizio));
                }
            }
        }
    }
    // The bank is read afresh, its answers unmixed; the review puts them back in the order shown.
    if (!banca.isEmpty() && (!m_banca || m_nomeBanca != banca)) {
        cMousePointer attesa;
        attesa.SetWait();
        auto doc = std::make_shared<cDocumento>();
        try {
            doc->LoadFromText(platform::InBankFolder(banca));
            m_banca = doc;
            m_nomeBanca = banca;
        } catch (const std::exception&) {
            m_banca.reset();
        }
    }
    // The personal notes as they stand now.
    cStorico note;
    const bool conNote = note.Apri(m_percorso, cStorico::Modo::Lettura);
    return new frmRevisione(this, titolo,
                            ModRevisione::Componi(risposte, m_banca.get(), false, conNote ? &note : nullptr));
}

void frmAndamento::Rivedi() {
    const qint64 id = ProvaSelezionata();
    if (id == 0)
        return;
    frmRevisione* r = CreaRevisione(id);
    r->setAttribute(Qt::WA_DeleteOnClose);
    r->exec();
}
