// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window under the offscreen platform: filling from the bank and the statistics
// file, the topic box, sorting by column header, both resets on the listed questions only, and
// the confirmations answered through the UI seam.
#include "Accessibile.h"
#include "BancaSessione.h"
#include "Contrasto.h"

#include "TestiInteri.h"
#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/runner/frmStatisticheModello.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace ui = platform::ui;
using fixture::Domanda;
using fixture::Statistica;

namespace {

// Codes 1..6: topic, official number, difficulty (9 = annulled).
const QList<Domanda> kDomande{
    {1, 12, 1, 1}, {1, 7, 1, 2}, {1, 30, 9, 3}, {2, 7, 2, 4}, {2, 100, 1, 1}, {1, 3, 1, 2},
};
// Shown, skipped, right, wrong, mark (2 = on the wrong-answer list).
const QList<Statistica> kStatistiche{
    {5, 1, 3, 2, 2}, {1, 0, 1, 0, 0}, {4, 0, 0, 4, 2}, {9, 0, 2, 7, 2}, {0, 0, 0, 0, 1}, {12, 3, 10, 2, 0},
};

QStringList Colonna(const frmStatisticheModello& m, int c) {
    QStringList l;
    for (int r = 0; r < m.rowCount(); ++r)
        l.append(m.Cella(r, c));
    return l;
}

QStringList Riga(const frmStatisticheModello& m, int r) {
    QStringList l;
    for (int c = 0; c < frmStatisticheModello::NumeroColonne; ++c)
        l.append(m.Cella(r, c));
    l[2] = l[2].trimmed();
    return l;
}

} // namespace

class TestStatistiche : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void formattaNumero_data();
    void formattaNumero();
    void riempimento_data();
    void riempimento();
    void primaApertura();
    void unSoloArgomento();
    void ordinamento_data();
    void ordinamento();
    void ricaricaMantieneOrdine();
    void cambioArgomento();
    void azzeraStatistiche();
    void azzeraRispErrate();
    void confermaNo_data();
    void confermaNo();
    void senzaFileStatistiche();
    void chiudiRilascia();
    void argomentoCheLaBancaNonHa();
    void testiComeNellaBanca_data();
    void testiComeNellaBanca();
    void testiInteri();
    void testiLettiQuandoMostrati();
    void accessibileELeggibile();
    void cerca_data();
    void cerca();
    void cercaDopoUnaRicarica();

private:
    // Every record of the statistics file against what is expected of it.
    void VerificaRecord(const std::function<Statistica(int codice)>& atteso);
    QString Statistiche() const { return m_dir.filePath(QStringLiteral("qrv27.bin.rec")); }
    QTemporaryDir m_dir;
    int m_ini = 0;
};

void TestStatistiche::initTestCase() {
    QVERIFY(m_dir.isValid());
    ui::test::Attiva();
}

void TestStatistiche::init() {
    AzzeraStatoGlobale();
    platform::SetProgramFolder(m_dir.path());
    platform::Settings::test::SetFile(m_dir.filePath(QStringLiteral("impostazioni%1.ini").arg(++m_ini)));
    ui::test::Azzera();
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
    QVERIFY(fixture::ScriviFile(m_dir.filePath(QStringLiteral("qrv27.bin")), fixture::Banca(kDomande)));
    QVERIFY(fixture::ScriviFile(Statistiche(), fixture::RecordStatistiche(kStatistiche)));
}

void TestStatistiche::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QApplication::processEvents();
    AzzeraStatoGlobale();
}

void TestStatistiche::VerificaRecord(const std::function<Statistica(int codice)>& atteso) {
    const QByteArray file = fixture::LeggiFile(Statistiche());
    for (int codice = 1; codice <= kDomande.size(); ++codice) {
        const Statistica s = fixture::LeggiStatistica(file, codice);
        const Statistica a = atteso(codice);
        const auto testo = [](const Statistica& x) {
            return QStringLiteral("%1/%2/%3/%4/%5")
                .arg(x.visualizzate)
                .arg(x.tralasciate)
                .arg(x.esatte)
                .arg(x.sbagliate)
                .arg(x.esito);
        };
        QVERIFY2(
            testo(s) == testo(a),
            qPrintable(QStringLiteral("record %1: expected %2, got %3").arg(codice).arg(testo(a), testo(s))));
    }
}

void TestStatistiche::formattaNumero_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("testo");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("     0");
    QTest::newRow("una cifra") << qint64(7) << QStringLiteral("     7");
    QTest::newRow("due cifre") << qint64(12) << QStringLiteral("    12");
    QTest::newRow("quattro cifre") << qint64(1234) << QStringLiteral("  1234");
    QTest::newRow("sei cifre") << qint64(123456) << QStringLiteral("123456");
}

void TestStatistiche::formattaNumero() {
    QFETCH(qint64, n);
    QFETCH(QString, testo);
    QCOMPARE(FormattaNumero(n), testo);
}

void TestStatistiche::riempimento_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QList<QStringList>>("righe");
    const QStringList r1{"    12", "Argomento 1", "Domanda numero 1", "     5", "     3", "     2", "X"};
    const QStringList r2{"     7", "Argomento 1", "Domanda numero 2", "     1", "     1", "     0", ""};
    const QStringList r4{"     7", "Argomento 2", "Domanda numero 4", "     9", "     2", "     7", "X"};
    const QStringList r5{"   100", "Argomento 2", "Domanda numero 5", "     0", "     0", "     0", ""};
    const QStringList r6{"     3", "Argomento 1", "Domanda numero 6", "    12", "    10", "     2", ""};
    // The annulled question (code 3) is never listed.
    QTest::newRow("tutti gli argomenti") << 0 << QStringLiteral("Statistiche di tutti gli argomenti")
                                         << QList<QStringList>{r1, r2, r4, r5, r6};
    QTest::newRow("argomento 1") << 1 << QStringLiteral("Statistiche dell'argomento:  Argomento 1")
                                 << QList<QStringList>{r1, r2, r6};
    QTest::newRow("argomento 2") << 2 << QStringLiteral("Statistiche dell'argomento:  Argomento 2")
                                 << QList<QStringList>{r4, r5};
    QTest::newRow("argomento senza domande")
        << 7 << QStringLiteral("Statistiche dell'argomento:  Argomento 7") << QList<QStringList>{};
}

void TestStatistiche::riempimento() {
    QFETCH(int, indice);
    QFETCH(QString, titolo);
    QFETCH(QList<QStringList>, righe);
    frmStatistiche dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Statistiche"));
    dlg.IndiceArgomento = indice;
    dlg.CaricaStatistiche();
    QCOMPARE(dlg.windowTitle(), titolo);
    const frmStatisticheModello& m = *dlg.Modello();
    QCOMPARE(m.rowCount(), int(righe.size()));
    for (int r = 0; r < righe.size(); ++r)
        QCOMPARE(Riga(m, r), righe[r]);
}

// Opened as the setup window opens it: the topic box preselects the setup window's topic and the
// list is filled under the progress window at the first showing.
void TestStatistiche::primaApertura() {
    TestSettings.Argomento = 2;
    DescrizioneArgomento = QStringLiteral("ARGOMENTO 2");
    frmStatistiche dlg;
    QCOMPARE(dlg.cbArgomenti->count(), ModEdizione::NumeroArgomenti + 1);
    QCOMPARE(dlg.cbArgomenti->itemText(0), QStringLiteral("TUTTI GLI ARGOMENTI"));
    QCOMPARE(dlg.cbArgomenti->itemText(24), QStringLiteral("Argomento 24"));
    QCOMPARE(dlg.cbArgomenti->currentIndex(), 2);
    QCOMPARE(dlg.Modello()->rowCount(), 0);
    QVERIFY(dlg.DaCaricare);
    dlg.show();
    QVERIFY(QTest::qWaitFor([&] { return !dlg.DaCaricare && dlg.Modello()->rowCount() > 0; }, 5000));
    QCOMPARE(Colonna(*dlg.Modello(), 1), (QStringList{"Argomento 2", "Argomento 2"}));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Statistiche dell'argomento:  Argomento 2"));
    QVERIFY(ui::test::Messaggi().isEmpty());
    // The column headers and the design widths.
    QCOMPARE(dlg.Modello()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("N.Vis"));
    QCOMPARE(frmStatisticheModello::LarghezzaTwips(2), 4600);
}

// A screen reader finds every control by name and learns what it does; every text reads.
void TestStatistiche::accessibileELeggibile() {
    frmStatistiche dlg;
    dlg.show();
    QVERIFY(QTest::qWaitFor([&] { return !dlg.DaCaricare; }, 5000));
    int visitati = 0, misurati = 0;
    const QStringList mancanti = prova::ControlliSenzaNome(&dlg, &visitati);
    QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QLatin1Char('\n'))));
    QVERIFY2(visitati >= 5, qPrintable(QString::number(visitati)));
    const QStringList deboli = prova::ContrastiInsufficienti(&dlg, {}, &misurati);
    QVERIFY2(deboli.isEmpty(), qPrintable(deboli.join(QLatin1Char('\n'))));
    QVERIFY2(misurati >= 5, qPrintable(QString::number(misurati)));
}

void TestStatistiche::unSoloArgomento() {
    QVERIFY(
        fixture::ScriviFile(m_dir.filePath(QStringLiteral("qrv27.bin")), fixture::Banca({{1, 1, 1, 1}}, 1)));
    DescrizioneArgomento = QStringLiteral("Argomento 1");
    frmStatistiche dlg;
    QCOMPARE(dlg.cbArgomenti->count(), 1);
    QCOMPARE(dlg.cbArgomenti->currentText(), QStringLiteral("TUTTI GLI ARGOMENTI"));
}

void TestStatistiche::ordinamento_data() {
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QStringList>("primo");
    QTest::addColumn<QStringList>("secondo");
    // Filled in bank order: codes 1, 2, 4, 5, 6. Equal texts keep that order both ways.
    QTest::newRow("Codice, prima crescente: 7 prima di 12")
        << 0 << QStringList{"     3", "     7", "     7", "    12", "   100"}
        << QStringList{"   100", "    12", "     7", "     7", "     3"};
    QTest::newRow("N.Vis, prima i piu' visti")
        << 3 << QStringList{"    12", "     9", "     5", "     1", "     0"}
        << QStringList{"     0", "     1", "     5", "     9", "    12"};
    QTest::newRow("N.Err, prima decrescente")
        << 5 << QStringList{"     7", "     2", "     2", "     0", "     0"}
        << QStringList{"     0", "     0", "     2", "     2", "     7"};
    QTest::newRow("E, prima le righe con X")
        << 6 << QStringList{"X", "X", "", "", ""} << QStringList{"", "", "", "X", "X"};
    QTest::newRow("Argomento, prima crescente")
        << 1 << QStringList{"Argomento 1", "Argomento 1", "Argomento 1", "Argomento 2", "Argomento 2"}
        << QStringList{"Argomento 2", "Argomento 2", "Argomento 1", "Argomento 1", "Argomento 1"};
}

void TestStatistiche::ordinamento() {
    QFETCH(int, colonna);
    QFETCH(QStringList, primo);
    QFETCH(QStringList, secondo);
    frmStatistiche dlg;
    dlg.IndiceArgomento = 0;
    dlg.CaricaStatistiche();
    const frmStatisticheModello& m = *dlg.Modello();
    // Another column first, so that the column's own direction is not a leftover.
    dlg.ClickIntestazione(colonna == 2 ? 3 : 2);
    // A click on the header, as the user makes it.
    QHeaderView* h = dlg.lvDomande->horizontalHeader();
    Q_EMIT h->sectionClicked(colonna);
    QCOMPARE(Colonna(m, colonna), primo);
    Q_EMIT h->sectionClicked(colonna);
    QCOMPARE(Colonna(m, colonna), secondo);
    // Whole rows move together: the code column follows the sorted one.
    for (int r = 0; r < m.rowCount(); ++r) {
        const QString testo = m.Cella(r, 2).trimmed();
        const int codice = testo.mid(testo.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
        QCOMPARE(m.Cella(r, 3).trimmed().toInt(), kStatistiche[codice - 1].visualizzate);
    }
    // The view shows the model's order.
    QCOMPARE(dlg.lvDomande->model()->index(0, colonna).data().toString(), secondo.first());
}

void TestStatistiche::ricaricaMantieneOrdine() {
    frmStatistiche dlg;
    dlg.CaricaStatistiche();
    dlg.ClickIntestazione(3);
    QCOMPARE(dlg.Modello()->Cella(0, 3), QStringLiteral("    12"));
    dlg.Ricarica();
    QCOMPARE(dlg.Modello()->rowCount(), 5);
    QCOMPARE(Colonna(*dlg.Modello(), 3), (QStringList{"    12", "     9", "     5", "     1", "     0"}));
}

void TestStatistiche::cambioArgomento() {
    frmStatistiche dlg;
    dlg.CaricaStatistiche();
    QCOMPARE(dlg.Modello()->rowCount(), 5);
    dlg.cbArgomenti->setCurrentIndex(2);
    QCOMPARE(dlg.IndiceArgomento, 2);
    QCOMPARE(Colonna(*dlg.Modello(), 1), (QStringList{"Argomento 2", "Argomento 2"}));
    QCOMPARE(dlg.DescrizioneElencata(), QStringLiteral("Argomento 2"));
    dlg.cbArgomenti->setCurrentIndex(0);
    QCOMPARE(dlg.Modello()->rowCount(), 5);
    QCOMPARE(dlg.DescrizioneElencata(), QStringLiteral("TUTTI GLI ARGOMENTI"));
}

// Topic 1 listed (the setup window had chosen topic 2): the question names topic 1 and only its
// questions are reset, the annulled one included.
void TestStatistiche::azzeraStatistiche() {
    TestSettings.Argomento = 2;
    DescrizioneArgomento = QStringLiteral("Argomento 2");
    frmStatistiche dlg;
    dlg.IndiceArgomento = 1;
    dlg.CaricaStatistiche();
    ui::test::AccodaRisposta(ui::Risposta::Si);
    QTest::mouseClick(dlg.cmdAzzera, Qt::LeftButton);

    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].testo, QStringLiteral("Vuoi davvero azzerare tutte le statistiche di Argomento 1?"));
    QCOMPARE(m[0].titolo, QStringLiteral("Attenzione!"));
    QCOMPARE(m[0].icona, ui::Icona::Esclamazione);
    QCOMPARE(m[0].pulsanti, ui::Pulsanti::SiNo);

    VerificaRecord([](int codice) {
        return kDomande[codice - 1].argomento == 1 ? Statistica{} : kStatistiche[codice - 1];
    });
    if (QTest::currentTestFailed())
        return;
    // The list was loaded again.
    QCOMPARE(Colonna(*dlg.Modello(), 3), (QStringList{"     0", "     0", "     0"}));
    QCOMPARE(Colonna(*dlg.Modello(), 6), (QStringList{"", "", ""}));
}

void TestStatistiche::azzeraRispErrate() {
    DescrizioneArgomento = QStringLiteral("Argomento 2");
    frmStatistiche dlg;
    dlg.IndiceArgomento = 1;
    dlg.CaricaStatistiche();
    ui::test::AccodaRisposta(ui::Risposta::Si);
    QTest::mouseClick(dlg.cmdAzzeraRispErrate, Qt::LeftButton);

    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].testo,
             QStringLiteral("Vuoi davvero azzerare l'elenco delle domande a cui hai risposto in maniera "
                            "errata di Argomento 1?"));
    QCOMPARE(m[0].titolo, QStringLiteral("Attenzione!"));
    QCOMPARE(m[0].icona, ui::Icona::Esclamazione);
    QCOMPARE(m[0].pulsanti, ui::Pulsanti::SiNo);

    VerificaRecord([](int codice) {
        Statistica atteso = kStatistiche[codice - 1];
        if (kDomande[codice - 1].argomento == 1 && atteso.esito == 2)
            atteso.esito = 1;
        return atteso;
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Colonna(*dlg.Modello(), 6), (QStringList{"", "", ""}));
    QCOMPARE(Colonna(*dlg.Modello(), 3), (QStringList{"     5", "     1", "    12"}));
}

void TestStatistiche::confermaNo_data() {
    QTest::addColumn<bool>("tutte");
    QTest::newRow("Azzera statistiche") << true;
    QTest::newRow("Azzera risp. errate") << false;
}

void TestStatistiche::confermaNo() {
    QFETCH(bool, tutte);
    frmStatistiche dlg;
    dlg.CaricaStatistiche();
    // A change made behind the window's back shows only if the list is loaded again.
    QByteArray dati = fixture::RecordStatistiche(kStatistiche);
    QList<Statistica> cambiate = kStatistiche;
    cambiate[0].visualizzate = 77;
    dati = fixture::RecordStatistiche(cambiate);
    QVERIFY(fixture::ScriviFile(Statistiche(), dati));

    ui::test::AccodaRisposta(ui::Risposta::No);
    QTest::mouseClick(tutte ? dlg.cmdAzzera : dlg.cmdAzzeraRispErrate, Qt::LeftButton);
    QCOMPARE(ui::test::Messaggi().size(), 1);
    QCOMPARE(fixture::LeggiFile(Statistiche()), dati);
    QCOMPARE(dlg.Modello()->Cella(0, 3), QStringLiteral("     5"));
}

// Without a statistics file the counts show as zero, the resets change nothing and create no file.
void TestStatistiche::senzaFileStatistiche() {
    QVERIFY(QFile::remove(Statistiche()));
    frmStatistiche dlg;
    dlg.CaricaStatistiche();
    QCOMPARE(dlg.Modello()->rowCount(), 5);
    QCOMPARE(Colonna(*dlg.Modello(), 4), QStringList(5, QStringLiteral("     0")));
    QCOMPARE(Colonna(*dlg.Modello(), 6), QStringList(5, QString()));
    ui::test::AccodaRisposta(ui::Risposta::Si);
    dlg.AzzeraStatistiche();
    ui::test::AccodaRisposta(ui::Risposta::Si);
    dlg.AzzeraRispErrate();
    QVERIFY(!QFile::exists(Statistiche()));
    QCOMPARE(ui::test::Messaggi().size(), 2);
    QCOMPARE(dlg.Modello()->rowCount(), 5);
}

void TestStatistiche::chiudiRilascia() {
    frmStatistiche dlg;
    dlg.show();
    QVERIFY(QTest::qWaitFor([&] { return dlg.Modello()->rowCount() == 5; }, 5000));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.Elencati().Count(), 0);
}

// A topic the bank does not have: the loading fails, the user is told, the window stays usable
// with an empty list and a reset changes nothing.
void TestStatistiche::argomentoCheLaBancaNonHa() {
    frmStatistiche dlg;
    dlg.IndiceArgomento = 30;
    dlg.Ricarica();
    const auto m = ui::test::Messaggi();
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].testo.startsWith(QStringLiteral("Errore inaspettato nel caricamento delle statistiche: ")),
             qPrintable(m[0].testo));
    QCOMPARE(m[0].titolo, QStringLiteral("Pelmora"));
    QCOMPARE(m[0].icona, ui::Icona::Critico);
    QCOMPARE(dlg.Modello()->rowCount(), 0);
    const QByteArray prima = fixture::LeggiFile(Statistiche());
    ui::test::AccodaRisposta(ui::Risposta::Si);
    dlg.AzzeraStatistiche();
    QCOMPARE(fixture::LeggiFile(Statistiche()), prima);
    dlg.cbArgomenti->setCurrentIndex(1);
    QCOMPARE(dlg.Modello()->rowCount(), 3);
}

void TestStatistiche::testiComeNellaBanca_data() {
    QTest::addColumn<QByteArray>("testo"); // the question text before encoding
    QTest::newRow("tag-like") << QByteArray("<i>E. coli</i> e a<b, b>c");
    QTest::newRow("entity") << QByteArray("&lt; 5 &amp; oltre");
}

// The list shows a question's decoded text exactly, whatever "<" or "&" it holds.
void TestStatistiche::testiComeNellaBanca() {
    QFETCH(QByteArray, testo);
    QByteArray banca = fixture::Banca(kDomande);
    const QByteArray prima = "QD:" + ModEncoding::EncodeBytes(fixture::TestoDomanda(1)) + "\r\n";
    QVERIFY(banca.contains(prima));
    banca.replace(prima, "QD:" + ModEncoding::EncodeBytes(testo) + "\r\n");
    QVERIFY(fixture::ScriviFile(m_dir.filePath(QStringLiteral("qrv27.bin")), banca));
    frmStatistiche dlg;
    dlg.IndiceArgomento = 0;
    dlg.CaricaStatistiche();
    const QString atteso = ModEncoding::DecodeText(ModEncoding::EncodeBytes(testo)).trimmed();
    const frmStatisticheModello& m = *dlg.Modello();
    const int riga = int(Colonna(m, 0).indexOf(QStringLiteral("    12")));
    QVERIFY(riga >= 0);
    const QModelIndex cella = m.index(riga, 2);
    QCOMPARE(m.data(cella, Qt::DisplayRole).toString().trimmed(), atteso);
    auto* delegato = qobject_cast<QStyledItemDelegate*>(dlg.lvDomande->itemDelegateForIndex(cella));
    QVERIFY(delegato);
    QCOMPARE(delegato->displayText(m.data(cella, Qt::DisplayRole), QLocale()).trimmed(), atteso);
}

// Every text of the window fits its box: the label before the topic box, the instructions and
// the note under the list.
void TestStatistiche::testiInteri() {
    frmStatistiche dlg;
    dlg.show();
    QVERIFY(QTest::qWaitFor([&] { return !dlg.DaCaricare && dlg.Modello()->rowCount() > 0; }, 5000));
    VERIFICA_TESTI_INTERI(&dlg, 7);
    // The label ends before the topic box begins.
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Statistiche dell'argomento:"))
            QVERIFY2(l->x() + l->sizeHint().width() <= dlg.cbArgomenti->x(),
                     "the label runs under the topic box");
}

// The texts of a large list are read from the bank as rows are first shown, a block at a time:
// every row, in any order of showing and after any sort, shows its own question's text, and a
// sort by the text reads them all.
void TestStatistiche::testiLettiQuandoMostrati() {
    const QList<Domanda> molte = fixture::DiArgomento(1, 300);
    QVERIFY(fixture::ScriviFile(m_dir.filePath(QStringLiteral("qrv27.bin")), fixture::Banca(molte)));
    frmStatistiche dlg;
    dlg.IndiceArgomento = 0;
    dlg.CaricaStatistiche();
    const frmStatisticheModello& m = *dlg.Modello();
    QCOMPARE(m.rowCount(), 300);
    auto codiceDellaRiga = [&](int r) { return m.Cella(r, 0).trimmed().toInt(); }; // official number = code
    // From the last row up, then by official number downwards: blocks start at many places.
    for (int r = m.rowCount() - 1; r >= 0; r -= 7)
        QCOMPARE(m.Cella(r, 2), ModEncoding::DecodeText(
                                    ModEncoding::EncodeBytes(fixture::TestoDomanda(codiceDellaRiga(r)))));
    dlg.ClickIntestazione(0);
    dlg.ClickIntestazione(0);
    for (int r = 0; r < m.rowCount(); ++r)
        QCOMPARE(m.Cella(r, 2), ModEncoding::DecodeText(
                                    ModEncoding::EncodeBytes(fixture::TestoDomanda(codiceDellaRiga(r)))));
    dlg.ClickIntestazione(2);
    QStringList testi = Colonna(m, 2);
    QStringList ordinati = testi;
    std::stable_sort(ordinati.begin(), ordinati.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(testi, ordinati);
    QCOMPARE(QSet<QString>(testi.begin(), testi.end()).size(), 300);
}

void TestStatistiche::cerca_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QList<qint32>>("codici"); // the rows shown, in their order
    QTest::addColumn<QString>("trovati");
    // Every question reads "Domanda numero k" with the answers "Risposta s della domanda k", s 1..4.
    QTest::newRow("una domanda") << 0 << QStringLiteral("numero 5") << QList<qint32>{5}
                                 << QStringLiteral("1 quesito trovato");
    QTest::newRow("maiuscole, nelle risposte") << 0 << QStringLiteral("RISPOSTA 2 DELLA DOMANDA 6")
                                               << QList<qint32>{6} << QStringLiteral("1 quesito trovato");
    QTest::newRow("solo nell'argomento elencato")
        << 2 << QStringLiteral("domanda") << QList<qint32>{4, 5} << QStringLiteral("2 quesiti trovati");
    QTest::newRow("fuori dall'argomento")
        << 1 << QStringLiteral("numero 5") << QList<qint32>{} << QStringLiteral("Nessun quesito trovato");
    QTest::newRow("nessuna parola: tutto l'elenco")
        << 1 << QStringLiteral(" - ") << QList<qint32>{1, 2, 6} << QString();
}

// The search box narrows the list to the questions whose text or answers hold every word, says how
// many, and offers the test of them only when there are some.
void TestStatistiche::cerca() {
    QFETCH(int, indice);
    QFETCH(QString, parole);
    QFETCH(QList<qint32>, codici);
    QFETCH(QString, trovati);
    frmStatistiche dlg;
    dlg.IndiceArgomento = indice;
    dlg.CaricaStatistiche();
    dlg.txtCerca->setText(parole);
    // Typing starts the search a moment later; Enter at once.
    QVERIFY(dlg.timCerca->isActive());
    QTest::keyClick(dlg.txtCerca, Qt::Key_Return);
    QVERIFY(!dlg.timCerca->isActive());
    QList<qint32> mostrati;
    for (int r = 0; r < dlg.Modello()->rowCount(); ++r)
        mostrati << dlg.Modello()->Codice(r);
    QCOMPARE(mostrati, codici);
    QCOMPARE(dlg.lbTrovati->text(), trovati);
    const bool conParole = !trovati.isEmpty();
    QCOMPARE(dlg.Trovati(), conParole ? codici : QList<qint32>{});
    QCOMPARE(dlg.cmdTestTrovati->isEnabled(), conParole && !codici.isEmpty());
    QVERIFY(ui::test::Messaggi().isEmpty());

    // The test of the questions found: the window closes, accepted, and leaves them to its opener.
    dlg.cmdTestTrovati->click();
    QCOMPARE(dlg.result() == QDialog::Accepted, dlg.cmdTestTrovati->isEnabled());
    QCOMPARE(dlg.CodiciDelTest(), dlg.cmdTestTrovati->isEnabled() ? codici : QList<qint32>{});
}

// A reload (another topic, a reset) keeps the words of the box and searches the new list.
void TestStatistiche::cercaDopoUnaRicarica() {
    frmStatistiche dlg;
    dlg.IndiceArgomento = 0;
    dlg.CaricaStatistiche();
    dlg.txtCerca->setText(QStringLiteral("domanda"));
    dlg.Cerca();
    QCOMPARE(dlg.Modello()->rowCount(), 5);
    dlg.IndiceArgomento = 2;
    dlg.CaricaStatistiche();
    QCOMPARE(dlg.Trovati(), (QList<qint32>{4, 5}));
    QCOMPARE(dlg.Modello()->rowCount(), 2);
    dlg.txtCerca->clear();
    dlg.Cerca();
    QCOMPARE(dlg.Modello()->rowCount(), 2);
    QVERIFY(dlg.lbTrovati->text().isEmpty());
    QVERIFY(!dlg.cmdTestTrovati->isEnabled());
}

QTEST_MAIN(TestStatistiche)
#include "tst_statistiche.moc"
