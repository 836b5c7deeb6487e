// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmEsitoSimulazione.h"

#include "bank/cQuesito.h"
#include "platform/core/cErrore.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

using ModSimulazione::TestoPunti;

// Negative times count as zero, and hours do not wrap at 24. For example, 3725 s gives "01:02:05"
// and 90000 s gives "25:00:00".
QString Durata(qint32 s) {
    s = std::max(s, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QTableWidgetItem* Cella(const QString& testo, bool numero) {
    auto* c = new QTableWidgetItem(testo);
    // The cell is enabled and selectable but not editable, so it is read-only even apart from the
    // table's edit triggers.
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (numero)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// The designed size, within most of the screen (a laptop at 150 or 200 % has less room).
QSize AlPiuLoSchermo(const QSize& disegnata) {
    // With no primary screen, the designed size is kept. Otherwise each side is bounded separately
    // to 90 % of the available area: with 960 x 520 available the bound is 864 x 468, so 720 x 560
    // becomes 720 x 468.
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? disegnata.boundedTo(s->availableGeometry().size() * 0.9) : disegnata;
}

} // namespace

frmEsitoSimulazione::frmEsitoSimulazione(const cEsitoSimulazione& esito, const cRegoleSimulazione& regole,
                                         qint32 secondiUsati, std::shared_ptr<cQuesiti> quesiti,
                                         std::shared_ptr<cDocumento> documento, const QList<bool>& segnate,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), m_quesiti(std::move(quesiti)), m_documento(std::move(documento)),
      m_segnate(segnate) {
    // The window deletes itself when closed, and the shared questions and document it holds are
    // released then.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmEsitoSimulazione"));
    setWindowTitle(QStringLiteral("Esito della simulazione"));
    auto* colonna = new QVBoxLayout(this);

    lbPunteggio = new QLabel(ModSimulazione::TestoPunteggio(esito.Totale.Punti, esito.Massimo), this);
    lbPunteggio->setObjectName(QStringLiteral("lbPunteggio"));
    QFont grande = font();
    // The score uses 1.6 times the window's own point size, so 9 pt becomes 14.4 pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    lbPunteggio->setFont(grande);
    colonna->addWidget(lbPunteggio);

    // Creates a label, stores it in the member passed by reference and appends it to the column,
    // so the labels stack in the order of the calls.
    const auto etichetta = [this, colonna](QLabel*& l, const char* nome, const QString& testo) {
        l = new QLabel(testo, this);
        l->setObjectName(QLatin1String(nome));
        colonna->addWidget(l);
    };
    etichetta(lbConteggi, "lbConteggi",
              QStringLiteral("Esatte: %1    Errate: %2    Non date: %3")
                  .arg(esito.Totale.Esatte)
                  .arg(esito.Totale.Errate)
                  .arg(esito.Totale.NonDate));
    etichetta(
        lbTempo, "lbTempo",
        QStringLiteral("Tempo impiegato: %1 su %2").arg(Durata(secondiUsati), Durata(regole.Minuti * 60)));
    etichetta(lbPersi, "lbPersi",
              QStringLiteral("Punti persi per le risposte errate: %1").arg(TestoPunti(esito.PuntiPersi)));
    QString obiettivo;
    if (regole.Obiettivo) {
        // A difference of zero or more counts as reached, so a score equal to the target is
        // reached. For example, 68 against 70 gives -2, shown as "mancano" followed by TestoPunti
        // of 2.
        const double scarto = esito.Totale.Punti - *regole.Obiettivo;
        obiettivo =
            QStringLiteral("Obiettivo: %1 - ").arg(TestoPunti(*regole.Obiettivo)) +
            (scarto >= 0 ? QStringLiteral("raggiunto (%1)").arg(ModSimulazione::TestoPuntiConSegno(scarto))
                         : QStringLiteral("mancano %1 punti").arg(TestoPunti(-scarto)));
    }
    // The label is created even without a target, so lbObiettivo is never null; it is only hidden.
    etichetta(lbObiettivo, "lbObiettivo", obiettivo);
    lbObiettivo->setVisible(regole.Obiettivo.has_value());

    // One row per topic, with six columns in the order of the header labels below.
    tblArgomenti = new QTableWidget(int(esito.PerArgomento.size()), 6, this);
    tblArgomenti->setObjectName(QStringLiteral("tblArgomenti"));
    tblArgomenti->setHorizontalHeaderLabels({QStringLiteral("Argomento"), QStringLiteral("Quesiti"),
                                             QStringLiteral("Esatte"), QStringLiteral("Errate"),
                                             QStringLiteral("Non date"), QStringLiteral("Punti")});
    tblArgomenti->verticalHeader()->hide();
    tblArgomenti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < esito.PerArgomento.size(); ++r) {
        const cContoSimulazione& c = esito.PerArgomento[r];
        tblArgomenti->setItem(
            r, 0, Cella(c.Argomento.isEmpty() ? QStringLiteral("(senza argomento)") : c.Argomento, false));
        tblArgomenti->setItem(r, 1, Cella(QString::number(c.Quesiti), true));
        tblArgomenti->setItem(r, 2, Cella(QString::number(c.Esatte), true));
        tblArgomenti->setItem(r, 3, Cella(QString::number(c.Errate), true));
        tblArgomenti->setItem(r, 4, Cella(QString::number(c.NonDate), true));
        tblArgomenti->setItem(r, 5, Cella(TestoPunti(c.Punti), true));
    }
    // The topic column takes the spare width, and the other columns fit their content.
    tblArgomenti->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblArgomenti->resizeColumnsToContents();
    colonna->addWidget(tblArgomenti, 1);

    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    cmdRivedi = new QPushButton(QStringLiteral("Rivedi"), this);
    cmdRivedi->setObjectName(QStringLiteral("cmdRivedi"));
    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    // As the default button, Chiudi is pressed by Enter.
    cmdChiudi->setDefault(true);
    comandi->addWidget(cmdRivedi);
    comandi->addWidget(cmdChiudi);
    colonna->addLayout(comandi);
    // Rivedi is called through SaltaSeFallisce rather than directly.
    connect(cmdRivedi, &QPushButton::clicked, this, [this] { SaltaSeFallisce([this] { Rivedi(); }); });
    // close() goes through closeEvent, which runs the action set with SetAllaChiusura.
    connect(cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
    // Designed at 720 x 560 and shrunk on small screens.
    resize(AlPiuLoSchermo(QSize(720, 560)));
}

frmEsitoSimulazione::~frmEsitoSimulazione() = default;

// With esegui set, the review runs modally, is deleted once exec returns, and nullptr is returned.
// Without it, the dialog is returned unshown as a child of this window, so it is deleted with the
// window at the latest.
QDialog* frmEsitoSimulazione::Rivedi(bool esegui) {
    auto* r = new frmRevisioneSimulazione(m_quesiti, m_segnate, this);
    if (!esegui)
        return r;
    r->exec();
    delete r;
    return nullptr;
}

void frmEsitoSimulazione::closeEvent(QCloseEvent* e) {
    e->accept();
    // std::exchange empties m_allaChiusura before the call, so the action runs at most once, even
    // if another close event arrives while it runs.
    if (auto azione = std::exchange(m_allaChiusura, {}))
        SaltaSeFallisce(azione);
}

// ------------------------------------------------------------------------------------ the review

frmRevisioneSimulazione::frmRevisioneSimulazione(std::shared_ptr<cQuesiti> quesiti,
                                                 const QList<bool>& segnate, QWidget* parent)
    : QDialog(parent), m_quesiti(std::move(quesiti)), m_segnate(segnate) {
    setObjectName(QStringLiteral("frmRevisioneSimulazione"));
    setWindowTitle(QStringLiteral("Rivedi la simulazione"));
    auto* colonna = new QVBoxLayout(this);
    // The items follow the order of the Filtro enum, so the current index is passed straight to
    // Filtra as the filter.
    cbFiltro = new QComboBox(this);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->addItems({QStringLiteral("Tutte"), QStringLiteral("Errate"), QStringLiteral("Non date"),
                        QStringLiteral("Segnate")});
    colonna->addWidget(cbFiltro);
    auto* riga = new QHBoxLayout;
    lstQuesiti = new QListWidget(this);
    lstQuesiti->setObjectName(QStringLiteral("lstQuesiti"));
    lbDettaglio = new QLabel(this);
    lbDettaglio->setObjectName(QStringLiteral("lbDettaglio"));
    lbDettaglio->setTextFormat(Qt::PlainText);
    lbDettaglio->setWordWrap(true);
    lbDettaglio->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lbDettaglio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    riga->addWidget(lstQuesiti, 1);
    riga->addWidget(lbDettaglio, 3);
    colonna->addLayout(riga, 1);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    // Chiudi accepts the dialog, which ends the exec in Rivedi.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    colonna->addWidget(chiudi, 0, Qt::AlignRight);
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, [this](int i) { Filtra(i); });
    // A row of -1, which comes when the list is cleared, is ignored. Otherwise the position stored
    // in the item's UserRole picks the question.
    connect(lstQuesiti, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            MostraDettaglio(lstQuesiti->item(r)->data(Qt::UserRole).toInt());
    });
    resize(AlPiuLoSchermo(QSize(900, 600)));
    // Filtra is called after the connections, so selecting the first row shows its detail at once.
    Filtra(Tutte);
}

void frmRevisioneSimulazione::Filtra(int filtro) {
    lstQuesiti->clear();
    lbDettaglio->clear();
    // With no question list, both the list and the detail stay empty.
    if (!m_quesiti)
        return;
    // Positions are 1-based, as Item takes them.
    for (int pos = 1; pos <= m_quesiti->Count(); ++pos) {
        const cQuesito& q = *m_quesiti->Item(pos);
        // An answer of 0 means none was given; any other answer that differs from the right one is
        // wrong.
        const bool nonData = q.RispostaData == 0;
        const bool errata = !nonData && q.RispostaData != q.RispostaCorretta;
        // A marks list shorter than the questions counts the remaining questions as unmarked.
        const bool segnata = pos <= m_segnate.size() && m_segnate[pos - 1];
        // "Tutte" (0) passes every question; each other filter drops the questions that lack its
        // condition.
        if ((filtro == Errate && !errata) || (filtro == NonDate && !nonData) ||
            (filtro == Segnate && !segnata))
            continue;
        const QString esito = nonData  ? QStringLiteral("non data")
                              : errata ? QStringLiteral("errata")
                                       : QStringLiteral("esatta");
        // An entry reads, for example, "3. errata (segnata)".
        auto* voce = new QListWidgetItem(QStringLiteral("%1. %2%3")
                                             .arg(pos)
                                             .arg(esito, segnata ? QStringLiteral(" (segnata)") : QString()),
                                         lstQuesiti);
        // The position is kept in UserRole, so MostraDettaglio and Posizioni recover it whatever
        // the filter hides.
        voce->setData(Qt::UserRole, pos);
    }
    // Selecting row 0 fires currentRowChanged, which fills the detail. An empty list leaves the
    // detail cleared.
    if (lstQuesiti->count() > 0)
        lstQuesiti->setCurrentRow(0);
}

// Positions are returned in list order, after the current filter.
QList<int> frmRevisioneSimulazione::Posizioni() const {
    QList<int> p;
    for (int i = 0; i < lstQuesiti->count(); ++i)
        p << lstQuesiti->item(i)->data(Qt::UserRole).toInt();
    return p;
}

void frmRevisioneSimulazione::MostraDettaglio(int posizione) {
    // A missing question list or a position outside 1..Count leaves the detail as it is.
    if (!m_quesiti || posizione < 1 || posizione > m_quesiti->Count())
        return;
    const cQuesito& q = *m_quesiti->Item(posizione);
    QString t = QStringLiteral("Quesito n.%1 - %2\n\n")
                    .arg(posizione)
                    .arg(q.Argomento ? q.Argomento->Descrizione : QString());
    t += q.VisualDescrizione() + QStringLiteral("\n\n");
    // Up to five answers are tried. One whose text is empty, such as the fifth of a four-answer
    // question, is left out.
    for (int s = 1; s <= 5; ++s) {
        QString r;
        // If the call does not complete, r stays empty and the answer is skipped.
        SaltaSeFallisce([&] { r = q.VisualRisposta(s); });
        if (r.isEmpty())
            continue;
        QString segno;
        // A right answer that was given gets both marks on its line.
        if (s == q.RispostaCorretta)
            segno += QStringLiteral("  <- corretta");
        if (s == q.RispostaData)
            segno += QStringLiteral("  <- data");
        t += QStringLiteral("%1) %2%3\n").arg(LetteraRisposta(s), r, segno);
    }
    // Unanswered questions get a closing note, and no line carries "<- data".
    if (q.RispostaData == 0)
        t += QStringLiteral("\nNessuna risposta data.");
    // The simulation shows no explanation while it runs, as the real test does: here is its place.
    QString spiegazione;
    SaltaSeFallisce([&] { spiegazione = q.VisualCommento(); });
    if (!spiegazione.isEmpty())
        t += QStringLiteral("\n\nSpiegazione: ") + spiegazione;
    // The label was set to plain text in the constructor, so the question text shows literally.
    lbDettaglio->setText(t);
}
