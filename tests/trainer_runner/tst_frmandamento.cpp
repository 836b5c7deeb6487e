// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window offscreen: an empty history, a large one with its charts following the
// topic box, and the review of a test taken in the test window with mixed answers.
#include "Accessibile.h"
#include "Contrasto.h"
#include "EtichetteGrafico.h"
#include "ProvaFinestra.h"

#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/runner/frmAndamento.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QXYSeries>

using namespace prova;

namespace {

const QDate kOggi(2026, 3, 31);

// tests x answers, topics "Argomento 1".."Argomento 7", one test a day ending today, every third
// answer wrong; written in one transaction.
bool StoricoGrande(const QString& path, int prove, int risposte) {
    cStorico s;
    if (!s.Apri(path))
        return false;
    QSqlDatabase db = s.Database();
    db.transaction();
    const QDateTime base = kOggi.startOfDay().addDays(-prove).addSecs(9 * 3600);
    for (int t = 0; t < prove; ++t) {
        cProvaStorico p;
        p.Inizio = base.addDays(t);
        p.Banca = kBanca;
        p.Argomento = QStringLiteral("TUTTI GLI ARGOMENTI");
        p.Numero = risposte;
        const qint64 id = s.NuovaProva(p);
        for (int i = 1; i <= risposte; ++i) {
            cRispostaStorico r;
            r.IdProva = id;
            r.Posizione = i;
            r.Codice = i;
            r.Argomento = QStringLiteral("Argomento %1").arg(1 + (t + i) % 7);
            r.Corretta = 1 + i % 4;
            r.Data = (t + i) % 3 == 0 ? 1 + (i + 1) % 4 : r.Corretta;
            r.Quando = p.Inizio.addSecs(20 * i);
            if (!s.RegistraRisposta(r))
                return false;
        }
        s.ConcludiProva(id, p.Inizio.addSecs(20 * risposte + 5));
    }
    return db.commit();
}

// The topics chart's labels as the model gives them, bottom up: each topic with its answers.
QStringList EtichetteArgomenti(const frmAndamento& w) {
    QStringList out;
    const QList<cBarraArgomento> barre = w.Modello().PerArgomento();
    for (auto it = barre.crbegin(); it != barre.crend(); ++it)
        out << QStringLiteral("%1 (%2)").arg(it->Argomento).arg(it->Risposte);
    return out;
}

// One test a topic, the topics' long names, each with its own number of answers (over a hundred).
bool StoricoNomiLunghi(const QString& path, const QStringList& argomenti) {
    cStorico s;
    if (!s.Apri(path))
        return false;
    const QDateTime base = kOggi.startOfDay().addSecs(9 * 3600);
    for (int t = 0; t < argomenti.size(); ++t) {
        cProvaStorico p;
        p.Inizio = base.addSecs(3600 * t);
        p.Banca = kBanca;
        p.Argomento = argomenti[t];
        p.Numero = 100 + 7 * t;
        const qint64 id = s.NuovaProva(p);
        for (int i = 1; i <= p.Numero; ++i) {
            cRispostaStorico r;
            r.IdProva = id;
            r.Posizione = i;
            r.Codice = i;
            r.Argomento = argomenti[t];
            r.Corretta = 1;
            r.Data = i % 3 == 0 ? 2 : 1;
            r.Quando = p.Inizio.addSecs(10 * i);
            if (!s.RegistraRisposta(r))
                return false;
        }
        s.ConcludiProva(id, p.Inizio.addSecs(1800));
    }
    return true;
}

// Four answers of "Cuore" to a test, the first `esatte` of them right, one every `passo` seconds.
bool QuattroRisposte(cStorico& s, qint64 id, const QDateTime& inizio, int esatte, int passo) {
    for (int i = 1; i <= 4; ++i) {
        cRispostaStorico r;
        r.IdProva = id;
        r.Posizione = i;
        r.Codice = i;
        r.Argomento = QStringLiteral("Cuore");
        r.Corretta = 1;
        r.Data = i <= esatte ? 1 : 2;
        r.Quando = inizio.addSecs(qint64(passo) * i);
        if (!s.RegistraRisposta(r))
            return false;
    }
    return true;
}

// The text of a cell of the table of tests.
QString Cella(const frmAndamento& w, int riga, int colonna) {
    return w.lvProve->model()->index(riga, colonna).data().toString();
}

// The dots of the tests in the chart of results.
int Punti(QChartView* v) {
    for (QAbstractSeries* s : v->chart()->series())
        if (auto* t = qobject_cast<QXYSeries*>(s); t && t->name() == QLatin1String("% esatte del test"))
            return int(t->count());
    return -1;
}

} // namespace

class tst_frmandamento : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;

private Q_SLOTS:
    void init() { m_amb = std::make_unique<Ambiente>(); }
    void cleanup() { m_amb.reset(); }

    void storicoVuoto_data() {
        QTest::addColumn<bool>("file"); // a history file without tests, or none at all
        QTest::newRow("no file yet") << false;
        QTest::newRow("file without tests") << true;
    }
    void storicoVuoto() {
        QFETCH(bool, file);
        if (file) {
            cStorico s;
            QVERIFY(s.Apri(ModStoricoTest::NomeFileStorico()));
        }
        frmAndamento w(nullptr, QString(), kOggi);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.MostraGrafici());
        QCOMPARE(w.Avviso(),
                 QStringLiteral("Non hai ancora svolto nessun test: l'andamento comparirà qui dopo la "
                                "prima risposta."));
        QCOMPARE(w.lvProve->model()->rowCount(), 0);
        QVERIFY(!w.cmdRivedi->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Andamento"));
        QVERIFY(w.isModal());
        // Looking creates nothing.
        QCOMPARE(QFileInfo::exists(ModStoricoTest::NomeFileStorico()), file);
    }

    void pulsanteDellaFinestraIniziale() {
        PreparaTest(3, 4);
        frmStart* s = frmStart::MostraNuova();
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QPushButton* b = s->cmdAndamento;
        QCOMPARE(b->text(), QStringLiteral("Andamento"));
        QCOMPARE(b->geometry(), platform::geo::TwipsRect(5340, 5220, 2895, 495));
        // The face of "Stampa nuovo test", just under it.
        QCOMPARE(b->styleSheet(), s->cmdStampa->styleSheet());
        QCOMPARE(b->font(), s->cmdStampa->font());
        QVERIFY(b->isVisible());
        bool aperta = false;
        ChiudiModale<frmAndamento> sonda([&](frmAndamento* a) {
            aperta = a->isModal() && a->windowTitle() == QLatin1String("Andamento") && a->parentWidget() == s;
        });
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(sonda.Chiuse(), 1);
        QVERIFY(aperta);
        QVERIFY(s->isVisible());
    }

    void storicoDanneggiatoDetto() {
        QFile f(ModStoricoTest::NomeFileStorico());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'z'));
        f.close();
        frmAndamento w(nullptr, QString(), kOggi);
        QVERIFY(!w.MostraGrafici());
        QVERIFY2(w.Avviso().startsWith(QStringLiteral("Non è stato possibile leggere lo storico")),
                 qPrintable(w.Avviso()));
        QCOMPARE(Leggi(ModStoricoTest::NomeFileStorico()), QByteArray(4096, 'z'));
    }

    void storicoGrandeEFiltro() {
        QVERIFY(StoricoGrande(ModStoricoTest::NomeFileStorico(), 120, 60));
        frmAndamento w(nullptr, QString(), kOggi);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.MostraGrafici());
        QCOMPARE(w.lvProve->model()->rowCount(), 120);
        QCOMPARE(w.Modello().RisposteTotali(), 120 * 60);
        // Newest first, selected.
        QCOMPARE(Cella(w, 0, 0), QStringLiteral("30/03/2026 09:00"));
        QCOMPARE(w.ProvaSelezionata(), 120);
        QCOMPARE(Cella(w, 0, 3), QStringLiteral("60"));
        QCOMPARE(Cella(w, 0, 4), QString::number(w.Modello().Prove().first().Esatte));

        // The charts show what the model computed.
        QCOMPARE(Punti(w.grProve), int(w.Modello().Andamento().size()));
        QCOMPARE(Punti(w.grProve), 120);
        auto* barre = qobject_cast<QAbstractBarSeries*>(w.grArgomenti->chart()->series().value(0));
        QVERIFY(barre);
        QCOMPARE(barre->count(), 2);
        QCOMPARE(barre->barSets()[0]->count(), 7);
        // The weakest topic stands at the top, that is last from the bottom.
        QCOMPARE(barre->barSets()[0]->at(6), w.Modello().PerArgomento().first().Percento());
        QCOMPARE(w.cbArgomenti->count(), 8);

        // The bank's topics never practised show at the top of the topics chart, named as such.
        w.ImpostaArgomentiBanca({QStringLiteral("Argomento 2"), QStringLiteral("Otorinolaringoiatria"),
                                 QStringLiteral("Argomento 5"), QStringLiteral("Urologia")});
        barre = qobject_cast<QAbstractBarSeries*>(w.grArgomenti->chart()->series().value(0));
        QVERIFY(barre);
        QCOMPARE(barre->barSets()[0]->count(), 9);
        QCoreApplication::processEvents(); // the chart's layout
        const QStringList etichette = EtichetteArgomenti(w)
                                      << QStringLiteral("Otorinolaringoiatria (mai praticato)")
                                      << QStringLiteral("Urologia (mai praticato)");
        const QStringList difetti = EtichetteTagliate(w.grArgomenti, etichette);
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        QCOMPARE(barre->barSets()[0]->at(7), 0.0);
        QCOMPARE(barre->barSets()[1]->at(8), 0.0);

        // A topic in the box: chart 1 follows it.
        w.cbArgomenti->setCurrentIndex(3);
        const QString argomento = w.cbArgomenti->currentText();
        QCOMPARE(argomento, QStringLiteral("Argomento 3"));
        QCOMPARE(Punti(w.grProve), int(w.Modello().Andamento(argomento).size()));

        // Resizing keeps everything in place: at either size every control is shown whole inside
        // the window, none covers another, and the charts grow and shrink with the window.
        const QList<QWidget*> controlli{w.cbArgomenti, w.lvProve,     w.cmdRivedi, w.cmdChiudi,
                                        w.grProve,     w.grArgomenti, w.grAttivita};
        int larghezzaGrande = 0;
        for (const QSize dimensione : {QSize(1366, 768), QSize(900, 600)}) {
            w.resize(dimensione);
            QCoreApplication::sendPostedEvents();    // the layouts' pending requests, then none left
            QCOMPARE(w.width(), dimensione.width()); // the height stops at the window's minimum
            QList<QRect> occupati;
            for (QWidget* c : controlli) {
                QVERIFY2(c->isVisibleTo(&w), qPrintable(c->objectName()));
                const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                QVERIFY2(!r.isEmpty() && w.rect().contains(r),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                        .arg(c->metaObject()->className())
                                        .arg(r.x())
                                        .arg(r.y())
                                        .arg(r.width())
                                        .arg(r.height())
                                        .arg(w.width())
                                        .arg(w.height())));
                for (const QRect& altro : occupati)
                    QVERIFY2(!r.intersects(altro), c->metaObject()->className());
                occupati.append(r);
            }
            if (larghezzaGrande == 0) {
                larghezzaGrande = w.grProve->width();
                QVERIFY(larghezzaGrande > 300);
            } else {
                QVERIFY2(w.grProve->width() < larghezzaGrande,
                         "the chart kept its width in a smaller window");
            }
        }
    }

    // The topics chart's labels at every width of the window: each keeps its answers' count whole,
    // the name shortened before it where the room is short, and fits the room left of the bars.
    void etichetteArgomenti_data() {
        QTest::addColumn<QSize>("dimensione");
        QTest::addColumn<bool>("accorciate"); // some name must be shortened at this size
        QTest::newRow("designed") << QSize(1240, 700) << false;
        QTest::newRow("1366x768 at 150%") << QSize(865, 486) << false;
        QTest::newRow("1366x768 at 200%") << QSize(649, 365) << true;
    }
    void etichetteArgomenti() {
        QFETCH(QSize, dimensione);
        QFETCH(bool, accorciate);
        const QStringList argomenti{QStringLiteral("Otorinolaringoiatria"),
                                    QStringLiteral("Endocrinologia e malattie del metabolismo"),
                                    QStringLiteral("Medicina fisica e riabilitazione"),
                                    QStringLiteral("Anestesia, rianimazione e terapia intensiva"),
                                    QStringLiteral("Urologia")};
        QVERIFY(StoricoNomiLunghi(ModStoricoTest::NomeFileStorico(), argomenti));
        frmAndamento w(nullptr, QString(), kOggi);
        w.resize(dimensione);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const QStringList etichette = EtichetteArgomenti(w);
        QCOMPARE(etichette.size(), argomenti.size());
        QVERIFY2(etichette.contains(QStringLiteral("Urologia (128)")), qPrintable(etichette.join(u',')));
        const QStringList difetti = EtichetteTagliate(w.grArgomenti, etichette);
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
        auto* asse = qobject_cast<QBarCategoryAxis*>(w.grArgomenti->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(asse);
        if (accorciate)
            QVERIFY2(asse->categories().join(QString()).contains(QChar(0x2026)),
                     qPrintable(asse->categories().join(u',')));
        // Narrowed afterwards, the window shortens them again.
        w.resize(dimensione.width() * 3 / 4, dimensione.height());
        QCoreApplication::processEvents();
        const QStringList dopo = EtichetteTagliate(w.grArgomenti, etichette);
        QVERIFY2(dopo.isEmpty(), qPrintable(dopo.join(QLatin1Char('\n'))));
    }

    // By keyboard alone: Tab and Ctrl+Tab leave the table and keep its row (and "Rivedi") selected;
    // Enter on a row opens its review.
    void tastieraNellaTabella_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::addColumn<bool>("rivede");
        QTest::addColumn<bool>("esce"); // the focus leaves the table
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << false << true;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << false << false;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false;
    }
    void tastieraNellaTabella() {
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        QFETCH(bool, rivede);
        QFETCH(bool, esce);
        QVERIFY(StoricoGrande(ModStoricoTest::NomeFileStorico(), 3, 4));
        frmAndamento w(nullptr, QString(), kOggi);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        w.lvProve->setFocus();
        QVERIFY(w.lvProve->hasFocus());
        w.lvProve->selectRow(1);
        const qint64 scelta = w.ProvaSelezionata();
        QVERIFY(scelta != 0);
        QString titoloRevisione;
        QTimer sonda;
        sonda.setInterval(5);
        QObject::connect(&sonda, &QTimer::timeout, &w, [&] {
            if (auto* r = qobject_cast<frmRevisione*>(QApplication::activeModalWidget())) {
                titoloRevisione = r->windowTitle();
                r->reject();
            }
        });
        sonda.start();
        QTest::keyClick(w.lvProve, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QCOMPARE(!titoloRevisione.isEmpty(), rivede);
        if (rivede)
            QVERIFY2(titoloRevisione.startsWith(QStringLiteral("Rivedi il test del ")),
                     qPrintable(titoloRevisione));
        if (esce)
            QVERIFY2(!w.lvProve->hasFocus(),
                     qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                            : QStringLiteral("<none>")));
        QCOMPARE(w.ProvaSelezionata(), scelta);
        QVERIFY(w.cmdRivedi->isEnabled());
    }

    // The progress window and a review with "Solo errate" ticked: every text and the tick read,
    // every control has a name and a description.
    void contrasto() {
        QVERIFY(StoricoGrande(ModStoricoTest::NomeFileStorico(), 3, 4));
        frmAndamento w(nullptr, QString(), kOggi);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int misurati = 0;
        QStringList deboli = ContrastiInsufficienti(&w, {}, &misurati);
        frmRevisione* r = w.CreaRevisione(w.ProvaSelezionata());
        r->setAttribute(Qt::WA_DeleteOnClose);
        r->show();
        QVERIFY(QTest::qWaitForWindowExposed(r));
        r->ckSoloErrate->setChecked(true);
        deboli += ContrastiInsufficienti(r, {}, &misurati);
        // A screen reader finds every control of both windows by name and learns what it does.
        int controlli = 0, controlliRevisione = 0;
        const QStringList mancanti =
            ControlliSenzaNome(&w, &controlli) + ControlliSenzaNome(r, &controlliRevisione);
        QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QLatin1Char('\n'))));
        QVERIFY2(controlli >= 4 && controlliRevisione >= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(controlli).arg(controlliRevisione)));
        r->close();
        QVERIFY2(deboli.isEmpty(), qPrintable(deboli.join(QLatin1Char('\n'))));
        QVERIFY2(misurati >= 4, qPrintable(QString::number(misurati)));
    }

    // The topic box narrows the table as it narrows the charts: the tests with answers on the
    // topic, each with that topic's figures.
    void tabellaSegueLArgomento() {
        {
            cStorico s;
            QVERIFY(s.Apri(ModStoricoTest::NomeFileStorico()));
            // Test 1: two of Cuore (one right), one of Rene (right); test 2: one of Rene (wrong).
            const char* const argomenti[2][3] = {{"Cuore", "Cuore", "Rene"}, {"Rene", nullptr, nullptr}};
            const int esatte[2][3] = {{1, 0, 1}, {0, 0, 0}};
            for (int t = 0; t < 2; ++t) {
                cProvaStorico p;
                p.Inizio = kOggi.startOfDay().addDays(t - 5).addSecs(9 * 3600);
                p.Banca = kBanca;
                p.Numero = t == 0 ? 3 : 1;
                const qint64 id = s.NuovaProva(p);
                for (int i = 0; i < 3 && argomenti[t][i]; ++i) {
                    cRispostaStorico r;
                    r.IdProva = id;
                    r.Posizione = i + 1;
                    r.Codice = 10 * t + i + 1;
                    r.Argomento = QString::fromLatin1(argomenti[t][i]);
                    r.Corretta = 2;
                    r.Data = esatte[t][i] ? 2 : 3;
                    r.Quando = p.Inizio.addSecs(20 * (i + 1));
                    QVERIFY(s.RegistraRisposta(r));
                }
                QVERIFY(s.ConcludiProva(id, p.Inizio.addSecs(100)));
            }
        }
        frmAndamento w(nullptr, QString(), kOggi);
        QVERIFY(w.MostraGrafici());
        const auto righe = [&w] {
            QStringList out;
            for (int r = 0; r < w.lvProve->model()->rowCount(); ++r)
                out << QStringLiteral("%1 %2 %3").arg(Cella(w, r, 3), Cella(w, r, 4), Cella(w, r, 5));
            return out;
        };
        QCOMPARE(righe(), (QStringList{"1 0 0%", "3 2 66%"}));
        w.cbArgomenti->setCurrentIndex(w.cbArgomenti->findText(QStringLiteral("Cuore")));
        QCOMPARE(righe(), QStringList{"2 1 50%"});
        QVERIFY(w.ProvaSelezionata() != 0);
        QCOMPARE(Punti(w.grProve), 1);
        w.cbArgomenti->setCurrentIndex(w.cbArgomenti->findText(QStringLiteral("Rene")));
        QCOMPARE(righe(), (QStringList{"1 0 0%", "1 1 100%"}));
        w.cbArgomenti->setCurrentIndex(0);
        QCOMPARE(righe(), (QStringList{"1 0 0%", "3 2 66%"}));
    }

    // Every cell of the table of tests shows its whole text, the widest one in the middle of the
    // table too: an hour's duration among minutes, an interrupted test, a 100 % among halves.
    void colonneIntere_data() {
        QTest::addColumn<QList<int>>("durate"); // seconds of each test, -1: interrupted after an hour
        QTest::addColumn<QList<int>>("esatte"); // of its 4 answers
        QTest::newRow("un'ora tra i minuti") << QList<int>{400, 3665, 400} << QList<int>{2, 2, 2};
        QTest::newRow("interrotto tra i minuti") << QList<int>{400, -1, 400} << QList<int>{2, 2, 2};
        QTest::newRow("100% tra le meta") << QList<int>{400, 400, 400} << QList<int>{2, 4, 2};
    }
    void colonneIntere() {
        QFETCH(QList<int>, durate);
        QFETCH(QList<int>, esatte);
        {
            cStorico s;
            QVERIFY(s.Apri(ModStoricoTest::NomeFileStorico()));
            for (int t = 0; t < durate.size(); ++t) {
                cProvaStorico p;
                p.Inizio = kOggi.startOfDay().addDays(t - 5).addSecs(9 * 3600);
                p.Banca = kBanca;
                p.Numero = 4;
                const qint64 id = s.NuovaProva(p);
                const int durata = durate[t] < 0 ? 3700 : durate[t];
                QVERIFY(QuattroRisposte(s, id, p.Inizio, esatte[t], durata / 4));
                if (durate[t] >= 0)
                    QVERIFY(s.ConcludiProva(id, p.Inizio.addSecs(durata)));
            }
        }
        frmAndamento w(nullptr, QString(), kOggi);
        QVERIFY(w.MostraGrafici());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QAbstractItemModel* m = w.lvProve->model();
        QCOMPARE(m->rowCount(), int(durate.size()));
        QStringList tagliate;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (c == 1) // the topic takes the room left
                continue;
            for (int r = 0; r < m->rowCount(); ++r) {
                const int serve = w.lvProve->sizeHintForIndex(m->index(r, c)).width() + 1;
                if (serve > w.lvProve->columnWidth(c))
                    tagliate << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                                    .arg(m->headerData(c, Qt::Horizontal).toString(), Cella(w, r, c))
                                    .arg(serve)
                                    .arg(w.lvProve->columnWidth(c));
            }
        }
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(QLatin1Char('\n'))));
        // The widest cell is the middle one, as meant.
        if (durate[1] == 3665)
            QCOMPARE(Cella(w, 1, 6), QStringLiteral("1:01:05"));
        if (durate[1] < 0)
            QCOMPARE(Cella(w, 1, 6), QStringLiteral("1:01:40 (interrotto)"));
        if (esatte[1] == 4)
            QCOMPARE(Cella(w, 1, 5), QStringLiteral("100%"));
    }

    // Several tests on one day (the usual case): the results axis reads times of that day and
    // the points spread over its width; the answers axis ends today; right and wrong answers are
    // two areas, stacked, in two colours.
    void graficiDiUnGiorno() {
        {
            cStorico s;
            QVERIFY(s.Apri(ModStoricoTest::NomeFileStorico()));
            for (const int ora : {9, 11, 15}) {
                cProvaStorico p;
                p.Inizio = kOggi.startOfDay().addSecs(ora * 3600);
                p.Banca = kBanca;
                p.Numero = 4;
                const qint64 id = s.NuovaProva(p);
                QVERIFY(QuattroRisposte(s, id, p.Inizio, 3, 60)); // three right, one wrong
                QVERIFY(s.ConcludiProva(id, p.Inizio.addSecs(300)));
            }
        }
        frmAndamento w(nullptr, QString(), kOggi);
        QVERIFY(w.MostraGrafici());
        auto* tempo = qobject_cast<QDateTimeAxis*>(w.grProve->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(tempo);
        QCOMPARE(tempo->format(), QStringLiteral("HH:mm"));
        QVERIFY2(tempo->titleText().contains(QStringLiteral("2026")), qPrintable(tempo->titleText()));
        // The first test ends at 9:05, the last at 15:05: the axis spans little more than that.
        const QDateTime primo = kOggi.startOfDay().addSecs(9 * 3600 + 300);
        const QDateTime ultimo = kOggi.startOfDay().addSecs(15 * 3600 + 300);
        const qint64 durata = primo.secsTo(ultimo);
        QVERIFY2(tempo->min() >= primo.addSecs(-durata / 10) && tempo->min() < primo,
                 qPrintable(tempo->min().toString(Qt::ISODate)));
        QVERIFY2(tempo->max() <= ultimo.addSecs(durata / 10) && tempo->max() > ultimo,
                 qPrintable(tempo->max().toString(Qt::ISODate)));

        auto* giorni = qobject_cast<QDateTimeAxis*>(w.grAttivita->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(giorni);
        QCOMPARE(giorni->max().date(), kOggi);
        QStringList aree;
        QList<QColor> colori;
        qreal esatteOggi = -1, tutteOggi = -1;
        for (QAbstractSeries* serie : w.grAttivita->chart()->series()) {
            auto* a = qobject_cast<QAreaSeries*>(serie);
            QVERIFY(a);
            aree << a->name();
            colori << a->color();
            const qreal y = a->upperSeries()->points().last().y();
            (a->name() == QLatin1String("Esatte") ? esatteOggi : tutteOggi) = y;
        }
        QCOMPARE(aree, (QStringList{QStringLiteral("Esatte"), QStringLiteral("Errate")}));
        QVERIFY(colori[0] != colori[1]);
        QCOMPARE(esatteOggi, 9.0);
        QCOMPARE(tutteOggi, 12.0);
        QVERIFY(w.grAttivita->chart()->legend()->isVisible());
    }

    void revisioneDiUnTestVero() {
        ChiudiEsiti chiudi;
        PreparaTest(3, 4); // the bank file holds the answers unmixed
        QuesitiTest->NumRisposte = 4;
        QuesitiTest->ShuffleAnswers();
        frmMain* f = frmMain::MostraNuova();
        QVERIFY(f);
        auto lettera = [](int slot) { return Qt::Key(Qt::Key_A + slot - 1); };
        const cQuesitoPtr q1 = QuesitiTest->Item(1), q2 = QuesitiTest->Item(2), q3 = QuesitiTest->Item(3);
        const int sbagliata2 = q2->RispostaCorretta % 4 + 1;
        QTest::keyClick(f, lettera(q1->RispostaCorretta));
        QTest::keyClick(f, lettera(sbagliata2));
        QTest::keyClick(f, lettera(q3->RispostaCorretta));
        QTRY_VERIFY(!QuesitiTest);
        ChiudiTutto(); // the test window and the setup window it brought back

        frmAndamento w(nullptr, QString(), QDate::currentDate());
        QVERIFY(w.MostraGrafici());
        QCOMPARE(w.lvProve->model()->rowCount(), 1);
        // A double click on the row opens the review, modally; it is read and closed.
        QStringList voci;
        bool soloErrateFiltra = false;
        QTimer sonda;
        sonda.setInterval(5);
        QObject::connect(&sonda, &QTimer::timeout, &w, [&] {
            auto* r = qobject_cast<frmRevisione*>(QApplication::activeModalWidget());
            if (!r)
                return;
            sonda.stop();
            for (int i = 0; i < r->lstVoci->count(); ++i)
                voci << r->lstVoci->item(i)->text();
            r->ckSoloErrate->setChecked(true);
            soloErrateFiltra =
                r->lstVoci->count() == 1 && r->lstVoci->item(0)->text().startsWith(QLatin1String("2."));
            const QColor errata = r->lstVoci->item(0)->background().color();
            r->ckSoloErrate->setChecked(false);
            soloErrateFiltra = soloErrateFiltra && r->lstVoci->item(0)->background().color() != errata;
            r->reject();
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        sonda.start();
        const QPoint centro = w.lvProve->visualRect(w.lvProve->model()->index(0, 1)).center();
        // A double click is a press and a release, then a second press read as a double click.
        QTest::mouseClick(w.lvProve->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(w.lvProve->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(voci.size(), 3);
        QVERIFY(soloErrateFiltra);

        // Each question told right or wrong by a mark, its answers in the order the test showed,
        // the correct one and the one given marked on the right texts.
        const auto riga = [](const QString& voce, int slot) {
            const QString inizio = QStringLiteral("   %1) ").arg(QChar(u'A' + slot - 1));
            for (const QString& r : voce.split(QLatin1Char('\n')))
                if (r.startsWith(inizio))
                    return r;
            return QString();
        };
        QVERIFY2(voci[0].startsWith(QStringLiteral("1. \u2714 ESATTA")), qPrintable(voci[0]));
        QVERIFY2(voci[1].startsWith(QStringLiteral("2. \u2718 ERRATA")), qPrintable(voci[1]));
        QVERIFY(voci[1].contains(QStringLiteral("Domanda 2")));
        const QString corretta2 = riga(voci[1], q2->RispostaCorretta);
        QVERIFY2(corretta2.contains(
                     QString::fromLatin1(ModEncoding::DecodeBytes(q2->Risposta(q2->RispostaCorretta)))
                         .trimmed()) &&
                     corretta2.endsWith(QStringLiteral("\u2714 corretta")),
                 qPrintable(corretta2));
        const QString data2 = riga(voci[1], sbagliata2);
        QVERIFY2(data2.contains(
                     QString::fromLatin1(ModEncoding::DecodeBytes(q2->Risposta(sbagliata2))).trimmed()) &&
                     data2.endsWith(QStringLiteral("\u2718 la tua risposta")),
                 qPrintable(data2));
        QVERIFY(voci[1].endsWith(QStringLiteral("Risposta data: %1; risposta corretta: %2.")
                                     .arg(QChar(u'A' + sbagliata2 - 1))
                                     .arg(QChar(u'A' + q2->RispostaCorretta - 1))));
        QVERIFY2(voci[2].startsWith(QStringLiteral("3. \u2714 ESATTA")), qPrintable(voci[2]));
    }
};

QTEST_MAIN(tst_frmandamento)
#include "tst_frmandamento.moc"
