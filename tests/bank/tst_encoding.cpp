#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/cQuesito.h"

#include <QtTest>

using namespace ModEncoding;

namespace {
QByteArray cp(const QString& s) {
    return ModCodepage::ACp1252(s);
}
QByteArray codifica(const QString& s) {
    return EncodeBytes(cp(s));
}
} // namespace

class tst_encoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codepageFullTable_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("carattere");
        QTest::newRow("euro") << 0x80 << QString(QChar(0x20AC));
        QTest::newRow("ellipsis") << 0x85 << QString(QChar(0x2026));
        QTest::newRow("left quote") << 0x93 << QString(QChar(0x201C));
        QTest::newRow("right quote") << 0x94 << QString(QChar(0x201D));
        QTest::newRow("e grave") << 0xE8 << QString(QChar(0xE8));
        QTest::newRow("undefined 0x81") << 0x81 << QString(QChar(0x81));
    }
    void codepageFullTable() {
        QFETCH(int, byte);
        QFETCH(QString, carattere);
        const QByteArray b(1, char(byte));
        QCOMPARE(ModCodepage::DaCp1252(b), carattere);
        QCOMPARE(ModCodepage::ACp1252(carattere), b);
    }

    void everyByteSurvives() {
        QByteArray tutti;
        for (int i = 0; i < 256; ++i)
            tutti.append(char(i));
        QByteArray indietro;
        QVERIFY(ModCodepage::ACp1252(ModCodepage::DaCp1252(tutti), indietro));
        QCOMPARE(indietro, tutti);
        // And through the encoding (256 is not a multiple of 3: two padding blanks).
        QCOMPARE(DecodeBytes(EncodeBytes(tutti)), tutti + "  ");
    }

    void unrepresentableCharacter() {
        QByteArray out;
        qsizetype primo = 0;
        QVERIFY(!ModCodepage::ACp1252(QString::fromUtf8("ab\u03B1c"), out, &primo));
        QCOMPARE(primo, qsizetype(2));
    }

    void decodingGroups() {
        const QByteArray e = codifica("Cuore!");
        QCOMPARE(e.size(), 10);
        QCOMPARE(DecodeText(e), QString("Cuore!"));
        // Dashes anywhere carry no meaning.
        QCOMPARE(DecodeText(e.left(3) + "--" + e.mid(3, 4) + "-" + e.mid(7)), QString("Cuore!"));
        // Letter case of the symbols is ignored.
        QCOMPARE(DecodeText(e.toLower()), QString("Cuore!"));
        // Seven symbols: one group, the last two ignored.
        QCOMPARE(DecodeText(e.left(7)).size(), 3);
        QCOMPARE(DecodeText(e.left(4)), QString());
        QCOMPARE(DecodeText(""), QString());
        const QByteArray zeri(5, ModEncoding::Alfabeto[0]);
        QCOMPARE(DecodeBytes(zeri), QByteArray(3, '\0'));
    }

    void rendering_data() {
        QTest::addColumn<QString>("decodificato");
        QTest::addColumn<bool>("minuscolo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("underline any case")
            << "il <u>NON</u> e <U>mai</U>" << false << "il <<NON>> e <<mai>>";
        QTest::newRow("spaces shrink") << "a   b    c" << false << "a b c";
        QTest::newRow("ellipsis") << QString("e poi") + QChar(0x2026) << false << "e poi...";
        QTest::newRow("line break") << "uno<BR>due" << false << "uno\r\ndue";
        QTest::newRow("amp before lt") << "&amp;lt;" << false << "&lt;";
        QTest::newRow("entities") << "37 &deg;C &plusmn; 0,5 &euro; &alpha;" << false
                                  << QString::fromUtf8("37 °C ± 0,5 € alfa");
        QTest::newRow("pi in capitals") << "&PI; greco" << false << "PI greco";
        QTest::newRow("curly quotes") << QString::fromUtf8("“sì”") << false << QString::fromUtf8("\"sì\"");
        QTest::newRow("lower case") << "QUALE ORGANO &PI;" << true << "Quale organo pi";
        QTest::newRow("lower case leading blank") << " QUALE" << true << " quale";
    }
    void rendering() {
        QFETCH(QString, decodificato);
        QFETCH(bool, minuscolo);
        QFETCH(QString, atteso);
        QCOMPARE(VisualText(decodificato, minuscolo), atteso);
    }

    void visualTextsAreTrimmed() {
        cQuesito q;
        q.Descrizione = codifica("Domanda?"); // padded with one blank
        QCOMPARE(DecodeText(q.Descrizione), QString("Domanda? "));
        QCOMPARE(q.VisualDescrizione(), QString("Domanda?"));
        q.SetRisposta(2, codifica(" CUORE"));
        cQuesito::SetLowerCaseRendering(true);
        QCOMPARE(q.VisualRisposta(2), QString("cuore"));
        cQuesito::SetLowerCaseRendering(false);
        QCOMPARE(q.VisualRisposta(2), QString("CUORE"));
    }
};

QTEST_GUILESS_MAIN(tst_encoding)
#include "tst_encoding.moc"
