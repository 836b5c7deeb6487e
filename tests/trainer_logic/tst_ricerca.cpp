// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding questions by the words of their text or answers, accents and letter case ignored, and
// drawing a test of the questions found.
#include "BancaProva.h"

#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModRicerca.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using prova::Domanda;

namespace {

// Question and answer texts as the bank holds them (Windows-1252), by code 1..6.
const QList<QByteArray> kDomande{
    "Quale farmaco riduce l'IPERTENSIONE arteriosa?",
    "Perch\xe9 il cuore batte da solo?",
    "Qual \xe8 la causa pi\xf9 frequente di cirrosi?",
    "L'ipertensione polmonare si manifesta con:",
    "Il CAFF\xc8 aumenta la pressione?",
    "Domanda senza parole in comune",
    "La sindrome di M\xe9ni\xe8re",
};
// Answer texts by code and slot: code 1 slot 1 is "Furosemide", code 3 slot 2 is "Virus
// dell'epatite C", any other slot from 1 to 4 is "Risposta n", and slots above 4 are empty.
QByteArray Risposta(int codice, int slot) {
    if (codice == 1 && slot == 1)
        return "Furosemide";
    if (codice == 3 && slot == 2)
        return "Virus dell'epatite C";
    return slot <= 4 ? "Risposta " + QByteArray::number(slot) : QByteArray();
}

QList<qint32> TuttiICodici() {
    return {1, 2, 3, 4, 5, 6, 7};
}

} // namespace

class TestRicerca : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Global state is reset before and after each test, so TestSettings and QuesitiTest do not
    // carry over between tests.
    void init() { AzzeraStatoGlobale(); }
    void cleanup() { AzzeraStatoGlobale(); }
    // Removes the fixed seed set in initTestCase.
    void cleanupTestCase() { platform::Random::ClearSeed(); }

    void trovaPerParole_data();
    void trovaPerParole();
    void soloTraICodiciDati();
    void testDeiTrovati_data();
    void testDeiTrovati();

private:
    QTemporaryDir m_dir;
    QString m_banca;
};

void TestRicerca::initTestCase() {
    QVERIFY(m_dir.isValid());
    platform::SetProgramFolder(m_dir.path());
    platform::Settings::test::SetFile(m_dir.filePath("impostazioni.ini"));
    // A fixed seed makes the answer mixing in testDeiTrovati repeatable.
    platform::Random::SetSeed(31);
    m_banca = m_dir.filePath("qrv27.bin");
    QList<Domanda> domande;
    for (int i = 0; i < kDomande.size(); ++i)
        domande.append(Domanda{1 + i % 2, 10 + i, 1, 1 + i % 4});
    QVERIFY(prova::ScriviFile(
        m_banca, prova::TestoBanca(
                     domande, 24, [](int c) { return ModEncoding::EncodeBytes(kDomande[c - 1]); },
                     [](int c, int s) { return ModEncoding::EncodeBytes(Risposta(c, s)); })));
}

void TestRicerca::trovaPerParole_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint32>>("trovati");
    QTest::newRow("minuscole trovano maiuscole") << QStringLiteral("ipertensione") << QList<qint32>{1, 4};
    QTest::newRow("maiuscole trovano minuscole") << QStringLiteral("IPERTENSIONE") << QList<qint32>{1, 4};
    QTest::newRow("senza accento trova l'accento") << QStringLiteral("perche") << QList<qint32>{2};
    QTest::newRow("accento acuto") << QStringLiteral("perché") << QList<qint32>{2};
    QTest::newRow("accento d'altro tipo") << QStringLiteral("PERCHÈ") << QList<qint32>{2};
    QTest::newRow("accenti dentro la parola") << QStringLiteral("meniere") << QList<qint32>{7};
    QTest::newRow("accenti nella ricerca") << QStringLiteral("MÉNIÈRE") << QList<qint32>{7};
    QTest::newRow("maiuscola accentata") << QStringLiteral("caffe") << QList<qint32>{5};
    QTest::newRow("più senza accento") << QStringLiteral("piu frequente") << QList<qint32>{3};
    QTest::newRow("ogni parola, in qualunque ordine")
        << QStringLiteral("polmonare ipertensione") << QList<qint32>{4};
    QTest::newRow("una parola manca") << QStringLiteral("ipertensione cuore") << QList<qint32>{};
    // A query matches part of a word: "tensio" is found inside "ipertensione".
    QTest::newRow("parte di una parola") << QStringLiteral("tensio") << QList<qint32>{1, 4};
    QTest::newRow("nelle risposte") << QStringLiteral("furosemide") << QList<qint32>{1};
    QTest::newRow("domanda e risposta insieme") << QStringLiteral("arteriosa Furosemide") << QList<qint32>{1};
    // The apostrophe and the comma only separate words, and each word must appear somewhere in the
    // question or its answers.
    QTest::newRow("apostrofo e punteggiatura") << QStringLiteral("dell'epatite, C") << QList<qint32>{3};
    // A query with no letters finds nothing, in the same way as an empty query.
    QTest::newRow("nessuna parola") << QStringLiteral("  ?! ") << QList<qint32>{};
    QTest::newRow("vuota") << QString() << QList<qint32>{};
    QTest::newRow("nessun quesito") << QStringLiteral("xilofono") << QList<qint32>{};
}

// As the statistics window searches: the bank read without texts, then the texts of the listed
// questions read where that reading found them.
void TestRicerca::trovaPerParole() {
    QFETCH(QString, query);
    QFETCH(QList<qint32>, trovati);
    cDocumento senzaTesti;
    // Even without texts, the reading lists all seven questions.
    senzaTesti.LoadSenzaTesti(m_banca);
    QCOMPARE(senzaTesti.Quesiti().Count(), int(kDomande.size()));
    ModRicerca::cIndice indice;
    // This index reads the texts from the bank file for the listed codes, at the places the
    // text-less reading found. Its results must match those of an index built from questions read
    // whole.
    indice.Costruisci(m_banca, TuttiICodici(), &senzaTesti);
    QCOMPARE(indice.Cerca(TuttiICodici(), query), trovati);
    // The same from questions read whole.
    cDocumento intero;
    intero.LoadFromText(m_banca);
    ModRicerca::cIndice daIntero;
    daIntero.Costruisci(intero.Quesiti());
    QCOMPARE(daIntero.Cerca(TuttiICodici(), query), trovati);
}

// Only the questions listed are searched, in the order they are listed.
void TestRicerca::soloTraICodiciDati() {
    cDocumento intero;
    intero.LoadFromText(m_banca);
    ModRicerca::cIndice indice;
    indice.Costruisci(intero.Quesiti());
    // Results follow the order of the given codes: {4, 2, 1} gives {4, 1}, because question 2
    // lacks the word.
    QCOMPARE(indice.Cerca({4, 2, 1}, QStringLiteral("ipertensione")), (QList<qint32>{4, 1}));
    // A code not in the bank, such as 99, is skipped without error.
    QCOMPARE(indice.Cerca({2, 3, 99}, QStringLiteral("ipertensione")), QList<qint32>{});
}

void TestRicerca::testDeiTrovati_data() {
    QTest::addColumn<int>("argomento");
    QTest::addColumn<bool>("nonMescolare");
    QTest::addColumn<QList<qint32>>("scelti");
    QTest::addColumn<QList<qint32>>("presi");
    QTest::newRow("tutti gli argomenti") << 0 << false << QList<qint32>{4, 1, 5} << QList<qint32>{1, 4, 5};
    QTest::newRow("risposte non mescolate") << 0 << true << QList<qint32>{2, 3} << QList<qint32>{2, 3};
    QTest::newRow("un argomento") << 2 << false << QList<qint32>{2, 4} << QList<qint32>{2, 4};
    // A chosen code missing from the bank is dropped, and the others are still taken.
    QTest::newRow("un codice non più nella banca") << 0 << false << QList<qint32>{3, 99} << QList<qint32>{3};
    QTest::newRow("nessuno nella banca") << 0 << false << QList<qint32>{99} << QList<qint32>{};
}

// The test holds exactly the questions chosen, unanswered, with their texts, each answer's text in
// the slot the mixing gave it and the correct slot following its text.
void TestRicerca::testDeiTrovati() {
    QFETCH(int, argomento);
    QFETCH(bool, nonMescolare);
    QFETCH(QList<qint32>, scelti);
    QFETCH(QList<qint32>, presi);
    TestSettings.NomeFileBanca = QStringLiteral("qrv27.bin");
    TestSettings.Argomento = argomento;
    TestSettings.Ordine = 0;
    TestSettings.Numero = 25;
    TestSettings.DontMixAnswers = nonMescolare;
    // Builds QuesitiTest from the chosen codes, using the topic and mixing settings set above.
    ModRicerca::EstraiQuesitiScelti(scelti);
    QVERIFY(QuesitiTest);
    QSet<qint32> codici;
    for (const cQuesitoPtr& q : *QuesitiTest) {
        codici.insert(q->Codice);
        // Every question starts unanswered.
        QCOMPARE(q->RispostaData, 0);
        QCOMPARE(q->VisualDescrizione(),
                 ModEncoding::DecodeText(ModEncoding::EncodeBytes(kDomande[q->Codice - 1])).trimmed());
        // The bank's correct slot for this code. After mixing, RispostaCorretta must point at the
        // same text, for example "Furosemide" for code 1.
        const int corretta = 1 + (q->Codice - 1) % 4;
        QCOMPARE(q->VisualRisposta(q->RispostaCorretta),
                 ModEncoding::DecodeText(ModEncoding::EncodeBytes(Risposta(q->Codice, corretta))).trimmed());
    }
    QCOMPARE(QuesitiTest->Count(), int(presi.size()));
    // The codes are compared as sets, so only which questions were taken is checked, not their
    // order.
    QCOMPARE(codici, QSet<qint32>(presi.begin(), presi.end()));
    // The extraction leaves Numero at 0, even though it was set to 25 beforehand.
    QCOMPARE(TestSettings.Numero, 0);
}

QTEST_GUILESS_MAIN(TestRicerca)
#include "tst_ricerca.moc"
