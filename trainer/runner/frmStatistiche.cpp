// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmStatistiche.h"

#include "bank/cDocumento.h"
#include "bank/cRecordBase.h"
#include "platform/core/DataFolders.h"
#include "platform/core/cErrore.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/cMousePointer.h"
#include "trainer/runner/frmModal.h"
#include "trainer/runner/frmStatisticheModello.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QtEndian>
#include <algorithm>

namespace geo = platform::geo;
namespace ui = platform::ui;

namespace {

// The first entry of the topic box, standing for all topics. It also becomes the listed
// description when no topic is chosen, and the reset questions then name it.
const QString kTutti = QStringLiteral("TUTTI GLI ARGOMENTI");
// The title bar and borders the system adds around the window, and the least height of the list.
constexpr double kCorniceTw = 450;
// Both values are in twips and become pixels through TwipsToPxY where the window is fitted to the
// screen.
constexpr double kListaMinimaTw = 1800;

// The records of the listed questions, read from the open store in one go instead of one read
// per question (the store caches nothing, so each is what ReadRecord returns for its code).
class cRecordInBlocco {
public:
    // Without a store, or when no listed code is above zero, nothing is read and every Record call
    // gives an empty record.
    cRecordInBlocco(cRecordBase* store, const cQuesiti& quesiti) {
        if (!store)
            return;
        // Only the highest code matters, because one ranged read from 1 covers every listed code.
        // For example, codes 3, 7 and 5 give one read from 1 to 7.
        qint32 massimo = 0;
        for (const cQuesitoPtr& q : quesiti)
            massimo = qMax(massimo, q->Codice);
        if (massimo > 0)
            m_record = store->ReadRecords(1, massimo);
    }
    // Maps a code to its 0-based slot, so code 7 gives m_record[6]. Codes below 1, or past what
    // the read returned, give a default cRecordSpec, which means zero counts and no mark.
    cRecordSpec Record(qint32 codice) const {
        return codice >= 1 && codice <= m_record.size() ? m_record[codice - 1] : cRecordSpec{};
    }

private:
    // Slot i holds the record of code i + 1.
    QList<cRecordSpec> m_record;
};

} // namespace

// The controls are built first because RiempiArgomenti fills cbArgomenti; the list itself is not
// loaded here.
frmStatistiche::frmStatistiche(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    CostruisciControlli();

    // Load.
    DaCaricare = true;
    // Starts from the topic chosen in the test settings. RiempiArgomenti selects the matching box
    // entry while the box's change signal is ignored.
    IndiceArgomento = TestSettings.Argomento;
    RiempimentoInCorso = false;
    // RiempimentoInCorso is reset in the handler because an exception inside RiempiArgomenti
    // leaves it true. A flag left true would make CambioArgomento ignore every later choice.
    try {
        RiempiArgomenti();
    } catch (...) {
        // A topic box that cannot be filled offers what it holds so far.
        RiempimentoInCorso = false;
    }
    // The list is loaded once the window is on screen, under the progress window.
    AllaPrimaAttivazione(this, [this] { PrimoCaricamento(); });
}

frmStatistiche::~frmStatistiche() = default;

// Positions and sizes are design twips turned into pixels. At the end, the list's bottom edge
// decides which direct children move up on a short screen, so the controls drawn below the list
// must stay direct children placed under it.
void frmStatistiche::CostruisciControlli() {
    setModal(true);
    setWindowTitle(QStringLiteral("Statistiche"));
    setFixedSize(geo::TwipsToPxX(10020), geo::TwipsToPxY(6990));

    auto* lbArgomento = new QLabel(QStringLiteral("Statistiche dell'argomento:"), this);
    lbArgomento->move(geo::TwipsToPxX(120), geo::TwipsToPxY(210));
    lbArgomento->adjustSize();

    cbArgomenti = new QComboBox(this);
    cbArgomenti->setObjectName(QStringLiteral("cbArgomenti"));
    cbArgomenti->setEditable(false);
    cbArgomenti->setGeometry(geo::TwipsToPxX(2040), geo::TwipsToPxY(150), geo::TwipsToPxX(3675),
                             cbArgomenti->sizeHint().height());
    // Connected before RiempiArgomenti runs, so every clear, addItem and setCurrentIndex there
    // reaches CambioArgomento, which returns while RiempimentoInCorso is set.
    connect(cbArgomenti, &QComboBox::currentIndexChanged, this, &frmStatistiche::CambioArgomento);
    // The label must end before the topic box whatever face stands in for the one asked for.
    ui::AdattaLarghezza(lbArgomento, cbArgomenti->x() - lbArgomento->x() - geo::TwipsToPxX(60), 5);

    auto* lbIstruzioni = new QLabel(
        QStringLiteral("Cliccare sulle intestazioni delle colonne per cambiare l'ordinamento delle righe. "),
        this);
    lbIstruzioni->setGeometry(geo::TwipsRect(6270, 45, 3600, 495));
    lbIstruzioni->setWordWrap(true);
    lbIstruzioni->setFont(FontDisegno(QStringLiteral("Arial"), 9, true));
    {
        QPalette p = lbIstruzioni->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 128));
        lbIstruzioni->setPalette(p);
    }
    ui::AdattaAlRiquadro(lbIstruzioni);

    // The search row, between the topic box and the list.
    auto* lbCerca = new QLabel(QStringLiteral("Cerca nel testo:"), this);
    txtCerca = new QLineEdit(this);
    txtCerca->setObjectName(QStringLiteral("txtCerca"));
    txtCerca->setClearButtonEnabled(true);
    txtCerca->setGeometry(geo::TwipsToPxX(2040), geo::TwipsToPxY(600), geo::TwipsToPxX(3075),
                          txtCerca->sizeHint().height());
    txtCerca->setToolTip(QStringLiteral("I quesiti che contengono tutte le parole scritte, nel testo o nelle "
                                        "risposte; accenti e maiuscole non contano (Ctrl+F)"));
    lbCerca->setBuddy(txtCerca);
    lbCerca->move(geo::TwipsToPxX(120),
                  txtCerca->y() + (txtCerca->height() - lbCerca->sizeHint().height()) / 2);
    ui::AdattaLarghezza(lbCerca, txtCerca->x() - lbCerca->x() - geo::TwipsToPxX(60), 5);
    lbTrovati = new QLabel(this);
    lbTrovati->setObjectName(QStringLiteral("lbTrovati"));
    lbTrovati->move(geo::TwipsToPxX(5205), lbCerca->y());
    cmdTestTrovati = new QPushButton(QStringLiteral("Test dei quesiti trovati"), this);
    cmdTestTrovati->setObjectName(QStringLiteral("cmdTestTrovati"));
    cmdTestTrovati->setGeometry(geo::TwipsToPxX(7455), txtCerca->y() - 1, geo::TwipsToPxX(2460),
                                txtCerca->height() + 2);
    cmdTestTrovati->setAutoDefault(false);
    cmdTestTrovati->setEnabled(false);
    cmdTestTrovati->setToolTip(QStringLiteral("Inizia un test con i quesiti trovati"));
    ui::AdattaLarghezza(cmdTestTrovati, cmdTestTrovati->width());
    // Each change of the text restarts the 300 ms single-shot timer, so Cerca runs once, 300 ms
    // after the last change, not at every key. Enter stops the timer and searches at once.
    timCerca = new QTimer(this);
    timCerca->setSingleShot(true);
    timCerca->setInterval(300);
    connect(txtCerca, &QLineEdit::textChanged, timCerca, qOverload<>(&QTimer::start));
    connect(timCerca, &QTimer::timeout, this, &frmStatistiche::Cerca);
    connect(txtCerca, &QLineEdit::returnPressed, this, [this] {
        timCerca->stop();
        Cerca();
    });
    connect(cmdTestTrovati, &QPushButton::clicked, this, &frmStatistiche::TestTrovati);
    // The platform's Find keys focus the box and select its text, so typing replaces the previous
    // search.
    auto* ctrlF = new QShortcut(QKeySequence::Find, this);
    connect(ctrlF, &QShortcut::activated, this, [this] {
        txtCerca->setFocus(Qt::ShortcutFocusReason);
        txtCerca->selectAll();
    });

    // The model owns the rows and reads question texts only when the view or a sort asks for them.
    m_modello = new frmStatisticheModello(this);
    lvDomande = new QTableView(this);
    lvDomande->setObjectName(QStringLiteral("lvDomande"));
    lvDomande->setGeometry(geo::TwipsRect(90, 1020, 9825, 5325));
    lvDomande->setModel(m_modello);
    connect(lvDomande, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { MostraDettagli(i.row()); });
    lvDomande->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDomande->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDomande->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDomande->setWordWrap(false);
    lvDomande->setShowGrid(false);
    lvDomande->verticalHeader()->setVisible(false);
    // Rows of one height let the view skip measuring 100,000 rows.
    lvDomande->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is fixed at the font height plus 4 pixels, matching the Fixed resize mode
    // above.
    lvDomande->verticalHeader()->setDefaultSectionSize(lvDomande->fontMetrics().height() + 4);
    QHeaderView* h = lvDomande->horizontalHeader();
    h->setSectionsClickable(true);
    // The indicator stays hidden until ClickIntestazione shows it at the first header click.
    h->setSortIndicatorShown(false);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    // Widths come from the model's column table, so the view and the model share one definition of
    // each column.
    for (int c = 0; c < frmStatisticheModello::NumeroColonne; ++c)
        h->resizeSection(c, geo::TwipsToPxX(frmStatisticheModello::LarghezzaTwips(c)));
    // Sorting goes through ClickIntestazione rather than the view's own sorting, which is not
    // enabled here, so that each column can start in its own direction.
    connect(h, &QHeaderView::sectionClicked, this, &frmStatistiche::ClickIntestazione);

    auto* lbNB = new QLabel(QStringLiteral("NB:"), this);
    QFont fNB = lbNB->font();
    fNB.setBold(true);
    fNB.setUnderline(true);
    lbNB->setFont(fNB);
    lbNB->move(geo::TwipsToPxX(240), geo::TwipsToPxY(6420));
    lbNB->adjustSize();

    auto* lbNota =
        new QLabel(QStringLiteral("La colonna \"E\" indica le domande a cui hai risposto almeno una volta "
                                  "in maniera ERRATA."),
                   this);
    lbNota->setGeometry(geo::TwipsRect(630, 6420, 4035, 465));
    lbNota->setWordWrap(true);
    lbNota->setFont(FontDisegno(QStringLiteral("Arial"), 8.25, true));
    ui::AdattaAlRiquadro(lbNota);

    cmdAzzeraRispErrate = new QPushButton(QStringLiteral("Azzera risp. errate"), this);
    cmdAzzeraRispErrate->setObjectName(QStringLiteral("cmdAzzeraRispErrate"));
    cmdAzzeraRispErrate->setGeometry(geo::TwipsRect(4860, 6450, 1635, 435));
    cmdAzzeraRispErrate->setAutoDefault(false);
    connect(cmdAzzeraRispErrate, &QPushButton::clicked, this, &frmStatistiche::AzzeraRispErrate);

    cmdAzzera = new QPushButton(QStringLiteral("Azzera statistiche"), this);
    cmdAzzera->setObjectName(QStringLiteral("cmdAzzera"));
    cmdAzzera->setGeometry(geo::TwipsRect(6570, 6450, 1635, 435));
    cmdAzzera->setAutoDefault(false);
    connect(cmdAzzera, &QPushButton::clicked, this, &frmStatistiche::AzzeraStatistiche);

    // The cancel button: QDialog closes on Escape through reject(), as this button does.
    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setGeometry(geo::TwipsRect(8280, 6450, 1635, 435));
    QFont fChiudi = cmdChiudi->font();
    fChiudi.setBold(true);
    cmdChiudi->setFont(fChiudi);
    cmdChiudi->setAutoDefault(false);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {cmdAzzeraRispErrate, cmdAzzera, cmdChiudi})
        ui::AdattaLarghezza(b, b->width());
    // For a screen reader.
    ui::Descrivi(cbArgomenti, QStringLiteral("Statistiche dell'argomento"),
                 QStringLiteral("L'argomento di cui elencare i quesiti"));
    ui::Descrivi(
        lvDomande, QStringLiteral("Quesiti"),
        QStringLiteral("Ogni quesito con le volte in cui è stato visto, le risposte esatte ed errate"));
    ui::Descrivi(cmdAzzeraRispErrate, cmdAzzeraRispErrate->text(),
                 QStringLiteral("Svuota la lista delle risposte errate"));
    ui::Descrivi(cmdAzzera, cmdAzzera->text(), QStringLiteral("Azzera i conteggi di tutti i quesiti"));
    ui::Descrivi(cmdChiudi, cmdChiudi->text(), QStringLiteral("Chiude la finestra"));
    ui::Descrivi(txtCerca, QStringLiteral("Cerca nel testo"), txtCerca->toolTip());
    ui::Descrivi(cmdTestTrovati, cmdTestTrovati->text(), cmdTestTrovati->toolTip());

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        // On a screen shorter than the design, frame included (1366 x 768 at 200 % leaves 384
        // points), the list gives up height and what stands under it moves up.
        const int cornice = geo::TwipsToPxY(kCorniceTw);
        // menoAlto is how far the framed window exceeds the available height, capped so the list
        // keeps at least kListaMinimaTw. For example, a 466-pixel window with a 30-pixel frame on
        // a 400-pixel area gives 96. A 355-pixel list with a 120-pixel minimum allows up to 235,
        // so 96 pixels are taken.
        const int menoAlto = std::min(height() + cornice - s->availableGeometry().height(),
                                      lvDomande->height() - geo::TwipsToPxY(kListaMinimaTw));
        if (menoAlto > 0) {
            const int fondo = lvDomande->geometry().bottom();
            // Every direct child whose top lies below the list's bottom moves up by the same
            // amount, so the note and buttons stay under the shortened list.
            for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->y() > fondo)
                    w->move(w->x(), w->y() - menoAlto);
            lvDomande->resize(lvDomande->width(), lvDomande->height() - menoAlto);
            setFixedSize(width(), height() - menoAlto);
        }
        // The window is centred on the available area whether or not it shrank.
        QRect r = rect();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

// The text of the progress window shown while Execute runs.
QString frmStatistiche::WindowText() const {
    return QStringLiteral("Analisi in corso...");
}
// Run through EseguiProcessoModale from Ricarica, which catches whatever reaches it and reports
// it.
void frmStatistiche::Execute() {
    CaricaStatistiche();
}

// The box positions line up with IndiceArgomento: entry 0 is all topics and entry n is the bank's
// n-th topic. CambioArgomento passes the position on unchanged.
void frmStatistiche::RiempiArgomenti() {
    // Set for the whole fill so that the index changes caused by clear, addItem and
    // setCurrentIndex do not start reloads.
    RiempimentoInCorso = true;
    cbArgomenti->clear();
    cDocumento doc;
    doc.LoadArgomentiFromText(TestSettings.NomeFileBanca);
    cbArgomenti->addItem(kTutti);
    cbArgomenti->setCurrentIndex(0);
    // A bank with fewer than two topics offers only the all-topics entry.
    if (doc.Argomenti().Count() >= 2) {
        for (const cArgomentoPtr& a : doc.Argomenti()) {
            cbArgomenti->addItem(a->Descrizione);
            // The entry matching DescrizioneArgomento, with letter case ignored, becomes current.
            // If several topics share that name, the last one matched wins.
            if (a->Descrizione.compare(DescrizioneArgomento, Qt::CaseInsensitive) == 0)
                cbArgomenti->setCurrentIndex(cbArgomenti->count() - 1);
        }
    }
    RiempimentoInCorso = false;
}

void frmStatistiche::CaricaStatistiche() {
    auto statistiche = std::make_unique<cRecordBase>();
    // When OpenExisting returns false, loading goes on: aperto stays false and every row gets zero
    // counts.
    const bool aperto = statistiche->OpenExisting(platform::InUserDataFolder(NomeFileStatistiche()));
    // The store is kept even when it was not opened, and AzzeraElencati checks Initialized before
    // writing to it.
    m_statistiche = std::move(statistiche);

    // The bank is read without its texts, keeping where each question starts: the list reads a
    // question's text from there when the question is first shown (all of them for a sort by
    // the text), and never an answer.
    const QString banca = platform::InBankFolder(TestSettings.NomeFileBanca);
    m_documento = std::make_shared<cDocumento>();
#ifdef PELMORA_SENZA_TESTI_PIGRI
    // Only to measure what the reading without texts buys: every text read at once.
    m_documento->LoadFromText(banca);
#else
    m_documento->LoadSenzaTesti(banca);
#endif
    // The lambda holds its own shared reference to the document. The positions it reads from
    // therefore stay alive as long as the model keeps this source, even after done releases
    // m_documento.
    const std::shared_ptr<const cDocumento> senzaTesti = m_documento;
    // Given a list of codes, it returns one encoded text per code in the same order, and an empty
    // one for a code the bank does not have. The model pairs the results with its rows by
    // position.
    auto fonte = [senzaTesti, banca](const QList<qint32>& codici) {
#ifdef PELMORA_SENZA_TESTI_PIGRI
        const cDocumento& testi = *senzaTesti;
#else
        // Each call builds a fresh document that reads only the requested questions, at the places
        // recorded in senzaTesti.
        cDocumento testi;
        testi.LoadQuesiti(banca, std::vector<qint32>(codici.begin(), codici.end()), false, senzaTesti.get());
#endif
        QList<QByteArray> out;
        out.reserve(codici.size());
        for (const qint32 c : codici) {
            const cQuesitoPtr q = testi.Quesiti().ItemByCodice(c);
            out.append(q ? q->Descrizione : QByteArray());
        }
        return out;
    };
    // Starts as every question of the bank; when a topic is chosen it is replaced by that topic's
    // questions.
    m_elencati = m_documento->Quesiti();
    if (IndiceArgomento < 1) {
        setWindowTitle(QStringLiteral("Statistiche di tutti gli argomenti"));
        m_descrizioneElencata = kTutti;
    } else {
        // Emptied before the topic is looked up. If the lookup throws, no questions from the
        // previous listing remain for the resets to act on.
        m_elencati = cQuesiti();
        m_descrizioneElencata = cbArgomenti->currentText();
        // A topic the bank does not have fails here with error 9 and is reported by the caller.
        const cArgomentoPtr argomento = m_documento->Argomenti().Item(IndiceArgomento);
        m_elencati = m_documento->Quesiti().FilterByArgomento(argomento);
        setWindowTitle(QStringLiteral("Statistiche dell'argomento:  ") + argomento->Descrizione);
        m_descrizioneElencata = argomento->Descrizione;
    }

    // Repainting is held off while the rows are built and set at once; the chosen sort column
    // and direction stay, so a reload comes back in the same order.
    lvDomande->setUpdatesEnabled(false);
    QList<frmStatisticheModello::Riga> righe;
    righe.reserve(m_elencati.Count());
    try {
        // The store is null when it was not opened, so every record read from it is empty.
        const cRecordInBlocco record(aperto ? m_statistiche.get() : nullptr, m_elencati);
        for (const cQuesitoPtr& q : m_elencati) {
            // Rows with Difficolta 9 are skipped here but stay in m_elencati, so the resets still
            // reach them.
            if (q->Difficolta == 9)
                continue;
            frmStatisticheModello::Riga r;
            r.IDGazzetta = q->IDGazzetta;
            if (q->Argomento)
                r.Argomento = q->Argomento->Descrizione;
            r.Codice = q->Codice;
            // Without a statistics file the counts are zero and nothing is marked.
            const cRecordSpec rec = record.Record(q->Codice);
            r.Visualizzate = rec.nVisualizzate;
            r.Esatte = rec.nEsatte;
            r.Sbagliate = rec.nSbagliate;
            // Only a last result of 2 marks the row; AzzeraRispErrate turns 2 into 1 to clear the
            // mark.
            r.Errata = rec.bnUltimoEsito == 2;
            righe.append(std::move(r));
        }
    } catch (...) {
        // On failure, the rows built so far go to the model and repainting resumes. The search
        // state is cleared so that Cerca cannot narrow stale rows, and the exception then goes on
        // to the caller.
        m_modello->Imposta(std::move(righe), fonte);
        lvDomande->setUpdatesEnabled(true);
        m_righe.clear();
        m_indice.Svuota();
        m_trovati.clear();
        throw;
    }
    // A search in the box narrows the new listing too (its texts are read again: the bank may
    // have changed, and the topic may be another).
    m_righe = righe;
    m_fonte = fonte;
    // The index belongs to the previous listing's codes; it is built again at the next search.
    m_indice.Svuota();
    // When the box holds words, Cerca builds the model from m_righe; otherwise the rows go to the
    // model directly.
    if (ModRicerca::Parole(txtCerca->text()).isEmpty())
        m_modello->Imposta(std::move(righe), fonte);
    else
        Cerca();
    lvDomande->setUpdatesEnabled(true);
}

void frmStatistiche::Cerca() {
    const QString query = txtCerca->text();
    const bool conParole = !ModRicerca::Parole(query).isEmpty();
    m_trovati.clear();
    // Without a loaded bank nothing is searched and m_trovati stays empty, so a search with words
    // shows no rows.
    if (conParole && m_documento) {
        QList<qint32> codici;
        codici.reserve(m_righe.size());
        for (const frmStatisticheModello::Riga& r : std::as_const(m_righe))
            codici.append(r.Codice);
        try {
            // The index is built once per listing, over all listed codes, under the wait cursor.
            // Later searches reuse it until CaricaStatistiche or done empties it.
            if (m_indice.Vuoto() && !codici.isEmpty()) {
                cMousePointer attesa;
                attesa.SetWait();
                m_indice.Costruisci(m_documento->Percorso(), codici, m_documento.get());
            }
            m_trovati = m_indice.Cerca(codici, query);
        } catch (...) {
            // A failed build or search empties the index so that the next search builds it again;
            // m_trovati stays empty.
            m_indice.Svuota();
            ui::Messaggio(this,
                          QStringLiteral("Errore inaspettato nella ricerca: ") +
                              DescrizioneEccezione(std::current_exception()) + QStringLiteral("."),
                          ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Pelmora"));
        }
    }
    // A box without words shows every row again and clears the count.
    if (!conParole) {
        m_modello->Imposta(m_righe, m_fonte);
        lbTrovati->clear();
    } else {
        // Rows are taken in m_righe's order through a set lookup, so the shown rows keep the
        // listing's order whatever order the index returned.
        const QSet<qint32> trovati(m_trovati.cbegin(), m_trovati.cend());
        QList<frmStatisticheModello::Riga> righe;
        righe.reserve(m_trovati.size());
        for (const frmStatisticheModello::Riga& r : std::as_const(m_righe))
            if (trovati.contains(r.Codice))
                righe.append(r);
        m_modello->Imposta(std::move(righe), m_fonte);
        const qsizetype n = m_trovati.size();
        // For example, 0 gives "Nessun quesito trovato", 1 gives the singular form and 12 gives
        // "12 quesiti trovati".
        lbTrovati->setText(n == 0   ? QStringLiteral("Nessun quesito trovato")
                           : n == 1 ? QStringLiteral("1 quesito trovato")
                                    : QStringLiteral("%1 quesiti trovati").arg(n));
    }
    // The count label may use the space up to the test button.
    ui::AdattaLarghezza(lbTrovati, cmdTestTrovati->x() - lbTrovati->x() - geo::TwipsToPxX(60), 5);
    // The test button is usable only when the last search found something.
    cmdTestTrovati->setEnabled(!m_trovati.isEmpty());
}

void frmStatistiche::TestTrovati() {
    if (m_trovati.isEmpty())
        return;
    m_codiciDelTest = m_trovati;
    accept();
}

// Reloads under the progress window. Any failure becomes a message and the window stays open.
void frmStatistiche::Ricarica() {
    try {
        EseguiProcessoModale(*this, this);
    } catch (...) {
        ui::Messaggio(this,
                      QStringLiteral("Errore inaspettato nel caricamento delle statistiche: ") +
                          DescrizioneEccezione(std::current_exception()) + QStringLiteral("."),
                      ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Pelmora"));
    }
}

void frmStatistiche::ClickIntestazione(int colonna) {
    try {
        const int attuale = m_modello->ColonnaOrdinamento();
        Qt::SortOrder direzione;
        // Clicking the sorted column flips its direction. Another column starts in the direction
        // of its tag: 'a' sorts ascending, while 'd' and the untagged E column sort descending.
        // For example, a first click on N.Err puts the most errors first, and a second click puts
        // the fewest first.
        if (colonna == attuale)
            direzione = m_modello->DirezioneOrdinamento() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
        else
            direzione = frmStatisticheModello::Tag(colonna).contains(QLatin1Char('a')) ? Qt::AscendingOrder
                                                                                       : Qt::DescendingOrder;
        m_modello->Ordina(colonna, direzione);
        // The indicator is shown only from the first click on.
        lvDomande->horizontalHeader()->setSortIndicatorShown(true);
        lvDomande->horizontalHeader()->setSortIndicator(colonna, direzione);
    } catch (...) {
        // A sort that fails leaves the list as it was.
    }
}

void frmStatistiche::CambioArgomento(int riga) {
    // riga is the box position, which is also the 1-based topic position, or 0 for all topics. A
    // value of -1 arrives when the box is emptied.
    if (RiempimentoInCorso || riga < 0)
        return;
    IndiceArgomento = riga;
    Ricarica();
}

bool frmStatistiche::Conferma(const QString& testo) {
    // Returns true only when Sì is chosen; any other answer counts as no.
    return ui::Messaggio(this, testo, ui::Pulsanti::SiNo, ui::Icona::Esclamazione,
                         QStringLiteral("Attenzione!")) == ui::Risposta::Si;
}

// The questions reset are the listed ones, and the question names them: the topic shown in this
// window, whatever topic the setup window had chosen. Annulled questions are not shown but are
// listed, and are reset too. The list is loaded again afterwards, also after a failure.
void frmStatistiche::AzzeraElencati(const QString& domanda,
                                    const std::function<void(cRecordBase&, qint32 codice)>& azzera) {
    // The question reads, for example, "…statistiche di " + "TUTTI GLI ARGOMENTI" + "?". Declining
    // leaves both the store and the list untouched.
    if (!Conferma(domanda + m_descrizioneElencata + QStringLiteral("?")))
        return;
    try {
        // Without an opened store nothing is written, but the list is still reloaded.
        if (m_statistiche && m_statistiche->Initialized())
            for (const cQuesitoPtr& q : m_elencati)
                azzera(*m_statistiche, q->Codice);
    } catch (...) {
        ui::Messaggio(this,
                      QStringLiteral("Errore inaspettato nell'azzeramento delle statistiche: ") +
                          DescrizioneEccezione(std::current_exception()) + QStringLiteral("."),
                      ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Pelmora"));
    }
    // Reloaded whether or not the reset succeeded, so the list shows what the store now holds.
    Ricarica();
}

void frmStatistiche::AzzeraStatistiche() {
    // Writes a default record over each listed question, which zeroes its counts and removes its
    // mark.
    AzzeraElencati(QStringLiteral("Vuoi davvero azzerare tutte le statistiche di "),
                   [](cRecordBase& rb, qint32 codice) { rb.WriteRecord(codice, cRecordSpec{}); });
}

void frmStatistiche::AzzeraRispErrate() {
    AzzeraElencati(
        QStringLiteral("Vuoi davvero azzerare l'elenco delle domande a cui hai risposto in maniera "
                       "errata di "),
        [](cRecordBase& rb, qint32 codice) {
            // Read, change and write, so the counts stay; only records whose last result is 2 are
            // written back.
            cRecordSpec rec = rb.ReadRecord(codice);
            if (rec.bnUltimoEsito == 2) {
                rec.bnUltimoEsito = 1;
                rb.WriteRecord(codice, rec);
            }
        });
}

void frmStatistiche::PrimoCaricamento() {
    // Runs from the first activation only; DaCaricare keeps a later activation from loading again.
    if (!DaCaricare)
        return;
    DaCaricare = false;
    Ricarica();
}

// Both accept and reject pass through here, so the store and the bank are released before the
// dialog finishes. m_trovati and m_codiciDelTest are kept for the opener.
void frmStatistiche::done(int r) {
    // Unload: the statistics file is closed and the bank released.
    m_statistiche.reset();
    m_elencati = cQuesiti();
    m_documento.reset();
    m_righe.clear();
    m_indice.Svuota();
    QDialog::done(r);
}
