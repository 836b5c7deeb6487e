// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Selection and ordering operations of the question collection and the two order-key providers.
#include "BancaProva.h"
#include "Statistica.h"

#include "bank/IQuesitoSorter.h"
#include "bank/cQuesiti.h"
#include "bank/cRecordBase.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"
#include "trainer/logic/cEsaSorter.h"
#include "trainer/logic/cMISorter.h"

#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lists the codes in the list's order for comparison with expected lists.
QList<int> Codici(const cQuesiti& q) {
    QList<int> c;
    for (const cQuesitoPtr& x : q)
        c.append(x->Codice);
    return c;
}

// Questions 1..n; the difficulty of code k is difficolta[k-1] when given.
cQuesiti Collezione(int n, const QList<int>& difficolta = {}, const QList<int>& gazzetta = {}) {
    // Adds codes 1..n in order. Difficulty defaults to 1 and the gazette number to the code
    // itself, so Collezione(3) has gazettes 1, 2 and 3.
    cQuesiti q;
    for (int k = 1; k <= n; ++k) {
        cQuesitoPtr d = q.Add(k);
        d->Difficolta = k <= difficolta.size() ? difficolta[k - 1] : 1;
        d->IDGazzetta = k <= gazzetta.size() ? gazzetta[k - 1] : k;
    }
    return q;
}

// A sorter that hands out fixed keys by code.
class SorterFisso : public IQuesitoSorter {
public:
    explicit SorterFisso(QHash<int, QString> chiavi) : m_chiavi(std::move(chiavi)) {}
    // A code with no entry gets an empty key, the default QString that QHash::value returns.
    QString GetOrder(const cQuesito& q) override { return m_chiavi.value(q.Codice); }

private:
    QHash<int, QString> m_chiavi;
};

} // namespace

class TestSelezione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fixed seed makes random orders repeat from run to run. Tests that compare two draws also
    // set a seed of their own before each draw.
    void initTestCase() { platform::Random::SetSeed(20260613); }
    void cleanupTestCase() { platform::Random::ClearSeed(); }

    void primiN_data();
    void primiN();
    void eliminaAnnullati();
    void intervalloGazzetta_data();
    void intervalloGazzetta();
    void filtroArgomentoConfrontaIlRecord();
    void derivateCondividonoIRecord();
    void casualeSenzaAnnullatiEUniforme();
    void chiaviConfrontateComeTesto();
    void chiaviUgualiInOrdineCasuale();
    void chiaviStatistiche_data();
    void chiaviStatistiche();
    void statisticheLetteABlocchi_data();
    void statisticheLetteABlocchi();
    void statisticheChiuseValgonoZero();
    void sorterSetEsame_data();
    void sorterSetEsame();
    void soloIPrimiDellOrdinamento_data();
    void soloIPrimiDellOrdinamento();
    void listaBreveComeLunga();
};

void TestSelezione::primiN_data() {
    QTest::addColumn<int>("quanti");
    QTest::addColumn<QList<int>>("attesi");
    QTest::newRow("meno della lista") << 3 << QList<int>{1, 2, 3};
    QTest::newRow("esattamente la lista") << 5 << QList<int>{1, 2, 3, 4, 5};
    // Counts past the end are clamped to the list, and zero or negative counts give an empty list.
    QTest::newRow("più della lista") << 30 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("zero") << 0 << QList<int>{};
    QTest::newRow("negativo") << -2 << QList<int>{};
}

void TestSelezione::primiN() {
    QFETCH(int, quanti);
    QFETCH(QList<int>, attesi);
    const cQuesiti fonte = Collezione(5);
    QCOMPARE(Codici(fonte.GetFirstN(quanti)), attesi);
    // GetFirstN returns a new list and leaves the source with its five items.
    QCOMPARE(fonte.Count(), 5);
}

void TestSelezione::eliminaAnnullati() {
    // Difficulty 9 marks codes 2 and 4 annulled. Code 3's difficulty 0 does not, so code 3 stays.
    const cQuesiti fonte = Collezione(6, {1, 9, 0, 9, 3, 2});
    QCOMPARE(Codici(fonte.EliminaQuesitiAnnullati()), (QList<int>{1, 3, 5, 6}));
}

void TestSelezione::intervalloGazzetta_data() {
    QTest::addColumn<int>("primo");
    QTest::addColumn<int>("ultimo");
    QTest::addColumn<QList<int>>("attesi");
    // Gazette numbers by code: 50, 10, 49, 51, 50 (annulled), 1000000, 999999.
    QTest::newRow("estremi inclusi") << 49 << 51 << QList<int>{1, 3, 4};
    // An upper bound of zero or below means 999999. Code 7 at 999999 is in, and code 6 at 1000000
    // is out.
    QTest::newRow("ultimo zero fino a 999999") << 50 << 0 << QList<int>{1, 4, 7};
    QTest::newRow("ultimo negativo fino a 999999") << 11 << -1 << QList<int>{1, 3, 4, 7};
    QTest::newRow("tutti da 1") << 1 << 0 << QList<int>{1, 2, 3, 4, 7};
    // A first number above the last gives nothing; the two are not swapped.
    QTest::newRow("intervallo vuoto") << 60 << 55 << QList<int>{};
}

void TestSelezione::intervalloGazzetta() {
    QFETCH(int, primo);
    QFETCH(int, ultimo);
    QFETCH(QList<int>, attesi);
    const cQuesiti fonte = Collezione(7, {1, 1, 1, 1, 9, 1, 1}, {50, 10, 49, 51, 50, 1000000, 999999});
    QCOMPARE(Codici(fonte.GetRangeGazzetta(primo, ultimo)), attesi);
}

void TestSelezione::filtroArgomentoConfrontaIlRecord() {
    // Two topic records with the same number and name: only the very record selects.
    auto a = std::make_shared<cArgomento>(cArgomento{3, QStringLiteral("Anatomia")});
    // Item is 1-based by position here, so Item(1) is code 1 and Item(4) is code 4.
    auto gemello = std::make_shared<cArgomento>(cArgomento{3, QStringLiteral("Anatomia")});
    cQuesiti fonte = Collezione(5);
    fonte.Item(1)->Argomento = a;
    fonte.Item(2)->Argomento = gemello;
    fonte.Item(4)->Argomento = a;
    QCOMPARE(Codici(fonte.FilterByArgomento(a)), (QList<int>{1, 4}));
    QCOMPARE(Codici(fonte.FilterByArgomento(gemello)), (QList<int>{2}));
}

void TestSelezione::derivateCondividonoIRecord() {
    cQuesiti fonte = Collezione(4);
    // NumRisposte is set on the source only, and every derived list reports 0, so it is not
    // carried over.
    fonte.NumRisposte = 4;
    // Every derivation keeps all four questions. None is annulled, and gazettes 1 to 4 fall within
    // 1 to 999999. FilterByArgomento(nullptr) matches questions with no topic, and Collezione
    // never sets one.
    const QList<cQuesiti> derivate{fonte.GetFirstN(4), fonte.EliminaQuesitiAnnullati(),
                                   fonte.GetRangeGazzetta(1, 0), fonte.GetRandomized(),
                                   fonte.FilterByArgomento(nullptr)};
    for (const cQuesiti& d : derivate) {
        QCOMPARE(d.Count(), 4);
        QCOMPARE(d.NumRisposte, 0);
        // Pointer equality: each derived entry is the same object the source holds for that code.
        for (const cQuesitoPtr& q : d)
            QVERIFY2(q == fonte.ItemByCodice(q->Codice), "a derived list holds a copy, not the record");
    }
    // An answer recorded through a derived list is seen through the source.
    cQuesitoPtr q = derivate[3].Item(1);
    q->RispostaData = 3;
    QCOMPARE(fonte.ItemByCodice(q->Codice)->RispostaData, 3);
    // Shuffling the derived list left the source in code order.
    QCOMPARE(Codici(fonte), (QList<int>{1, 2, 3, 4}));
}

void TestSelezione::casualeSenzaAnnullatiEUniforme() {
    // Codes 2 and 5 are annulled; the six others must each come first about equally often.
    const cQuesiti fonte = Collezione(8, {1, 9, 1, 1, 9, 1, 1, 1});
    const QList<int> validi{1, 3, 4, 6, 7, 8};
    // Counts of how often each valid code comes first and last, indexed by the code's position in
    // validi.
    QList<int> primi(validi.size(), 0);
    QList<int> ultimi(validi.size(), 0);
    const int prove = 3000;
    for (int i = 0; i < prove; ++i) {
        const QList<int> c = Codici(fonte.GetRandomized());
        QList<int> ordinati = c;
        std::sort(ordinati.begin(), ordinati.end());
        // Every draw holds exactly the six valid codes, each once.
        QCOMPARE(ordinati, validi);
        ++primi[validi.indexOf(c.first())];
        ++ultimi[validi.indexOf(c.last())];
    }
    // 5 degrees of freedom: 0.999 quantile is 20.5; a fixed order would give 15000.
    const double chiPrimi = prova::ChiQuadroUniforme(primi);
    const double chiUltimi = prova::ChiQuadroUniforme(ultimi);
    QVERIFY2(chiPrimi < 30,
             qPrintable(QStringLiteral("first positions not uniform: chi-square %1").arg(chiPrimi)));
    QVERIFY2(chiUltimi < 30,
             qPrintable(QStringLiteral("last positions not uniform: chi-square %1").arg(chiUltimi)));
}

void TestSelezione::chiaviConfrontateComeTesto() {
    // Text order: "1" and "1 " pad to the same key; "10" comes before "9"; annulled code 6 stays
    // because the sorter, not the annulment, decides; "_SKIP_" with blanks around leaves out.
    // A key longer than its column still compares on all its characters.
    const cQuesiti fonte = Collezione(7, {1, 1, 1, 1, 1, 9, 1});
    SorterFisso sorter({{1, QStringLiteral("9")},
                        {2, QStringLiteral("_SKIP_")},
                        {3, QStringLiteral("1 ")},
                        {4, QStringLiteral("10")},
                        {5, QStringLiteral(" _SKIP_ ")},
                        {6, QStringLiteral("1")},
                        {7, QStringLiteral("100000000000000000001")}});
    // The tied codes 3 and 6 must each come first at least once in 200 draws.
    bool visto36 = false, visto63 = false;
    for (int i = 0; i < 200; ++i) {
        const QList<int> c = Codici(fonte.GetRandomized(&sorter));
        QCOMPARE(c.size(), 5);
        // After the tie come 4 ("10"), then 7 (the 21-character key), then 1 ("9"), in text order;
        // codes 2 and 5 are left out.
        QCOMPARE(c.mid(2), (QList<int>{4, 7, 1}));
        const QList<int> primi = c.mid(0, 2);
        const bool ordine36 = primi == QList<int>{3, 6};
        const bool ordine63 = primi == QList<int>{6, 3};
        QVERIFY2(ordine36 || ordine63, "the two equal keys do not come first");
        visto36 |= ordine36;
        visto63 |= ordine63;
    }
    QVERIFY2(visto36 && visto63, "equal keys are not broken at random");
}

void TestSelezione::chiaviUgualiInOrdineCasuale() {
    const cQuesiti fonte = Collezione(5);
    // All five codes share one key, so only the random tie-break orders them. 2500 draws expect
    // 500 first places per code, with 4 degrees of freedom.
    SorterFisso sorter({{1, "x"}, {2, "x"}, {3, "x"}, {4, "x"}, {5, "x"}});
    QList<int> primi(5, 0);
    for (int i = 0; i < 2500; ++i)
        ++primi[fonte.GetRandomized(&sorter).Item(1)->Codice - 1];
    const double chi = prova::ChiQuadroUniforme(primi);
    QVERIFY2(chi < 25, qPrintable(QStringLiteral("first positions not uniform: chi-square %1").arg(chi)));
}

void TestSelezione::chiaviStatistiche_data() {
    QTest::addColumn<int>("visualizzate");
    QTest::addColumn<int>("sbagliate");
    QTest::addColumn<int>("esito");
    QTest::addColumn<int>("difficolta");
    QTest::addColumn<bool>("primaErrate");
    QTest::addColumn<bool>("soloErrate");
    QTest::addColumn<QString>("chiave");
    // A key is two 7-digit fields. With neither flag, 12 views give 0000012 followed by seven
    // zeros.
    QTest::newRow("meno proposti") << 12 << 3 << 2 << 1 << false << false << "00000120000000";
    // Under PrimaErrate, a marked question leads with 500000 minus its wrong answers, here 0499997
    // for 3, then its views.
    QTest::newRow("errate prima, segnata") << 12 << 3 << 2 << 1 << true << false << "04999970000012";
    // An unmarked question leads with 1000000, which sorts as text after every marked lead.
    QTest::newRow("errate prima, non segnata") << 12 << 3 << 1 << 1 << true << false << "10000000000012";
    // Under SoloErrate a marked question with 1 wrong answer gives 0499999 and then its 7 views.
    // An unmarked one is skipped whatever PrimaErrate is.
    QTest::newRow("solo errate, segnata") << 7 << 1 << 2 << 0 << false << true << "04999990000007";
    QTest::newRow("solo errate, non segnata") << 7 << 1 << 0 << 0 << true << true << "_SKIP_";
    // Past 500000 wrong answers the first number turns negative and keeps its sign.
    QTest::newRow("oltre il limite") << 5 << 600000 << 2 << 1 << true << false << "-01000000000005";
    // Difficulty 9 gives _SKIP_ under every combination of flags.
    QTest::newRow("annullata, meno proposti") << 12 << 3 << 2 << 9 << false << false << "_SKIP_";
    QTest::newRow("annullata, errate prima") << 12 << 3 << 2 << 9 << true << false << "_SKIP_";
    QTest::newRow("annullata, solo errate") << 12 << 3 << 2 << 9 << true << true << "_SKIP_";
}

void TestSelezione::chiaviStatistiche() {
    QFETCH(int, visualizzate);
    QFETCH(int, sbagliate);
    QFETCH(int, esito);
    QFETCH(int, difficolta);
    QFETCH(bool, primaErrate);
    QFETCH(bool, soloErrate);
    QFETCH(QString, chiave);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("s.rec");
    // The question of code 3 has the record under test; the others are zero.
    QVERIFY(prova::ScriviFile(
        path, prova::RecordStatistiche({{}, {1, 1, 1, 1, 2}, {visualizzate, 0, 0, sbagliate, esito}})));
    auto base = std::make_shared<cRecordBase>();
    QVERIFY(base->OpenExisting(path));
    cMISorter sorter;
    sorter.RecordBase = base;
    sorter.PrimaErrate = primaErrate;
    sorter.SoloErrate = soloErrate;
    cQuesito q;
    q.Codice = 3;
    q.Difficolta = difficolta;
    QCOMPARE(sorter.GetOrder(q), chiave);
    // Three 20-byte records make 60 bytes, and the file is still 60 bytes after GetOrder, so
    // reading a key does not grow the file.
    QCOMPARE(prova::LeggiFile(path).size(), 60);
}

void TestSelezione::statisticheLetteABlocchi_data() {
    QTest::addColumn<int>("codice");
    QTest::addColumn<int>("visualizzate");
    QTest::newRow("primo") << 1 << 1;
    QTest::newRow("fine del primo blocco") << 4096 << 4096;
    QTest::newRow("inizio del secondo") << 4097 << 4097;
    QTest::newRow("ultimo del file") << 5000 << 5000;
    QTest::newRow("oltre la fine") << 5001 << 0;
    QTest::newRow("molto oltre") << 90000 << 0;
    QTest::newRow("codice zero") << 0 << 0;
}

void TestSelezione::statisticheLetteABlocchi() {
    QFETCH(int, codice);
    QFETCH(int, visualizzate);
    // Static, so the folder and file outlive the data rows. The 5,000 records are written once and
    // reused by every row.
    static QTemporaryDir dir;
    const QString path = dir.filePath("blocchi.rec");
    if (!QFile::exists(path)) {
        QList<prova::Statistica> s;
        for (int k = 1; k <= 5000; ++k)
            s.append({k, 0, 0, 0, 0});
        QVERIFY(prova::ScriviFile(path, prova::RecordStatistiche(s)));
    }
    auto base = std::make_shared<cRecordBase>();
    QVERIFY(base->OpenExisting(path));
    cMISorter sorter;
    sorter.RecordBase = base;
    // Read the neighbours first, so that the record comes from a block read before.
    for (int vicino : {codice - 1, codice + 1, 1})
        if (vicino > 0) {
            cQuesito v;
            v.Codice = vicino;
            sorter.GetOrder(v);
        }
    cQuesito q;
    q.Codice = codice;
    // Within the file the key is the view count padded to seven digits, then seven zeros; 4097
    // gives 00040970000000. Codes past 5000 and code 0 read as zeros.
    QCOMPARE(sorter.GetOrder(q), QStringLiteral("%1").arg(visualizzate, 7, 10, QLatin1Char('0')) + "0000000");
    // Reads past the end leave the file at 5,000 records.
    QCOMPARE(QFileInfo(path).size(), qint64(5000 * 20));
}

void TestSelezione::statisticheChiuseValgonoZero() {
    cQuesito q;
    q.Codice = 4;
    cMISorter sorter;
    // A record base that was never opened reads as zero views and zero wrong answers.
    sorter.RecordBase = std::make_shared<cRecordBase>(); // never opened
    QCOMPARE(sorter.GetOrder(q), QStringLiteral("00000000000000"));
    sorter.PrimaErrate = true;
    // With no statistics, PrimaErrate treats the question as unmarked, so it leads with 1000000.
    QCOMPARE(sorter.GetOrder(q), QStringLiteral("10000000000000"));
    sorter.SoloErrate = true;
    QCOMPARE(sorter.GetOrder(q), QStringLiteral("_SKIP_"));
    // A null record base behaves like an unopened one.
    sorter.RecordBase.reset();
    sorter.SoloErrate = false;
    QCOMPARE(sorter.GetOrder(q), QStringLiteral("10000000000000"));
}

void TestSelezione::sorterSetEsame_data() {
    QTest::addColumn<int>("setArgomento");
    QTest::addColumn<int>("setDifficolta");
    QTest::addColumn<int>("argomento");
    QTest::addColumn<int>("difficolta");
    QTest::addColumn<bool>("preso");
    QTest::newRow("stesso argomento") << 19 << 0 << 19 << 2 << true;
    QTest::newRow("altro argomento") << 19 << 0 << 4 << 2 << false;
    // A set topic of 0 takes any topic and a set difficulty of 0 takes any difficulty; otherwise
    // each must match.
    QTest::newRow("ogni argomento") << 0 << 0 << 4 << 3 << true;
    QTest::newRow("difficoltà uguale") << 4 << 3 << 4 << 3 << true;
    QTest::newRow("difficoltà diversa") << 4 << 3 << 4 << 1 << false;
    // With no set difficulty, a question of difficulty 9 is still taken.
    QTest::newRow("annullata presa dal set") << 4 << 0 << 4 << 9 << true;
}

void TestSelezione::sorterSetEsame() {
    QFETCH(int, setArgomento);
    QFETCH(int, setDifficolta);
    QFETCH(int, argomento);
    QFETCH(int, difficolta);
    QFETCH(bool, preso);
    cEsaSorter sorter;
    sorter.SetEsame = cSetEsame{setArgomento, setDifficolta, 10};
    cQuesito q;
    q.Codice = 1;
    q.Difficolta = difficolta;
    q.Argomento = std::make_shared<cArgomento>(cArgomento{argomento, QStringLiteral("x")});
    // Every taken question gets the same fixed key here, so only whether a question is taken is
    // tested.
    QCOMPARE(sorter.GetOrder(q), preso ? QStringLiteral("00000010000001") : QStringLiteral("_SKIP_"));
}

QTEST_GUILESS_MAIN(TestSelezione)
void TestSelezione::listaBreveComeLunga() {
    // A short list and a long one are put in order in two ways, which must agree: with one seed
    // the first 1,000 rows draw the same keys in both lists, so the short list comes out in the
    // order those rows keep within the long one (some annulled rows, none drawn).
    QList<int> difficolta;
    // Every 89th code is annulled, so codes 1 to 1000 hold eleven annulled ones: 89, 178, up to
    // 979.
    for (int k = 1; k <= 3000; ++k)
        difficolta.append(k % 89 == 0 ? 9 : 1);
    const cQuesiti lunga = Collezione(3000, difficolta);
    const cQuesiti breve = lunga.GetFirstN(1000);
    for (const quint64 seme : {4u, 5u}) {
        for (const int quanti : {0, 300}) {
            platform::Random::SetSeed(seme);
            // The long list is shuffled and then cut to codes within the short list, keeping their
            // relative order.
            QList<int> attesi = Codici(lunga.GetRandomized());
            attesi.removeIf([](int codice) { return codice > 1000; });
            platform::Random::SetSeed(seme);
            // quanti 0 asks for the whole order, and 300 asks for only its first 300 rows.
            const QList<int> presi = Codici(breve.GetRandomized(nullptr, quanti));
            QCOMPARE(presi, quanti > 0 ? attesi.mid(0, quanti) : attesi);
        }
    }
}

#include "tst_selezione.moc"

void TestSelezione::soloIPrimiDellOrdinamento_data() {
    QTest::addColumn<int>("chiavi"); // 0: no sorter; else a sorter with that many keys (some skip)
    QTest::addColumn<int>("quanti");
    // The cuts run from one row to beyond the 5,000 rows; past the end, the prefix is the whole
    // order.
    for (const int chiavi : {0, 4}) {
        for (const int quanti : {1, 7, 60, 2500, 4998, 5000, 6000}) {
            const QByteArray nome = QByteArray::number(chiavi) + " keys, first " + QByteArray::number(quanti);
            QTest::newRow(nome.constData()) << chiavi << quanti;
        }
    }
    // Row -1 uses keys k % 3 and gives code 2 a 20-digit key.
    QTest::newRow("a key longer than its column") << -1 << 3;
}

void TestSelezione::soloIPrimiDellOrdinamento() {
    // Asked for the first rows only, an ordering gives what the whole ordering cut there gives:
    // 5,000 rows share their random keys often enough (99,001 of them) for ties to cross the
    // cut, and equal order keys leave the random key to decide.
    QFETCH(int, chiavi);
    QFETCH(int, quanti);
    QList<int> difficolta;
    for (int k = 1; k <= 5000; ++k)
        difficolta.append(k % 97 == 0 ? 9 : 1);
    const cQuesiti fonte = Collezione(5000, difficolta);
    QHash<int, QString> perCodice;
    for (int k = 1; k <= 5000; ++k) {
        // With four keys every 11th code is skipped and the rest share just four keys, so many
        // ties cross each cut.
        if (chiavi > 0)
            perCodice[k] = k % 11 == 0 ? QStringLiteral("_SKIP_") : QString::number(k % chiavi);
        else if (chiavi < 0)
            perCodice[k] = k == 2 ? QStringLiteral("10000000000000000000") : QString::number(k % 3);
    }
    SorterFisso sorter(perCodice);
    // With chiavi 0 no sorter is passed, so annulment and the random key alone decide.
    IQuesitoSorter* s = chiavi == 0 ? nullptr : &sorter;
    for (const quint64 seme : {1u, 2u, 3u}) {
        // The same seed goes before both calls, so both orderings draw the same random keys.
        platform::Random::SetSeed(seme);
        const QList<int> intero = Codici(fonte.GetRandomized(s).GetFirstN(quanti));
        platform::Random::SetSeed(seme);
        const QList<int> primi = Codici(fonte.GetRandomized(s, quanti));
        QCOMPARE(primi, intero);
        // Each cut asks for at least one row and most rows qualify, so the limited ordering must
        // return something.
        QVERIFY(!primi.isEmpty());
    }
}
