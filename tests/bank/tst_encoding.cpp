// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/cQuesito.h"

#include <QtTest>

using namespace ModEncoding;

namespace {
// The QByteArray overload of ACp1252, used where a test needs the code-page bytes of a text.
QByteArray cp(const QString& s) {
    return ModCodepage::ACp1252(s);
}
// Code-page bytes first, then the symbol encoding that the tests decode.
QByteArray codifica(const QString& s) {
    return EncodeBytes(cp(s));
}

// The rendering as it was first written: one whole-text replacement after the other, letter case
// ignored the way QString ignores it. The one-pass rendering must give the same text for any input.
QString RenderingASostituzioni(const QString& decoded, bool lowerCase) {
    QString t = decoded;
    // The markup steps run only when the text holds '<', and each replace ignores letter case, so
    // <U> and <u> both become <<.
    if (t.contains(u'<')) {
        t.replace(QStringLiteral("<u>"), QStringLiteral("<<"), Qt::CaseInsensitive);
        t.replace(QStringLiteral("</u>"), QStringLiteral(">>"), Qt::CaseInsensitive);
    }
    // Repeated because one pass replaces non-overlapping pairs: four blanks become two, then one.
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    t.replace(QChar(0x2026), QLatin1String("..."));
    // <br> is replaced after the blank shrinking, so blanks around it are already single when it
    // becomes CR LF.
    if (t.contains(u'<'))
        t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    // Each Entita() entry is applied in turn over the whole text, so what one entity's output
    // forms can be read by a later entry; the one-pass rendering must match whatever that order
    // gives.
    if (t.contains(u'&')) {
        for (const Sostituzione& s : Entita())
            t.replace(QString::fromUtf16(s.da), QString::fromUtf16(s.a), Qt::CaseInsensitive);
    }
    t.replace(QChar(0x201C), QChar(u'"'));
    t.replace(QChar(0x201D), QChar(u'"'));
    // The first character is kept as it is even when it is a blank: ' QUALE' becomes ' quale'.
    if (lowerCase && t.size() > 1)
        t = t.left(1) + t.mid(1).toLower();
    return t;
}

// Pieces that meet in every order: entities whole and cut, "&" left by "&amp;", markup, blanks,
// the characters replaced one by one and a few that fold to ASCII letters when case is ignored.
const char16_t* const kPezzi[] = {
    u"&",    u"amp;", u"&amp;",  u"&AmP;",  u"lt;",    u"&lt;", u"pi;",    u"&pi;",   u"PI;",    u"pound;",
    u"#36;", u"psi;", u"&x",     u"i;",     u"<",      u"u>",   u"</u>",   u"<U>",    u"br>",    u"<Br>",
    u"  ",   u" ",    u"\u2026", u"\u201C", u"\u201D", u"a",    u"\u00C9", u"\u20AC", u"\u017F", u"ect;",
};
} // namespace

class tst_encoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a byte with the character it must decode to; the test checks both directions.
    void codepageFullTable_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("carattere");
        QTest::newRow("euro") << 0x80 << QString(QChar(0x20AC));
        QTest::newRow("ellipsis") << 0x85 << QString(QChar(0x2026));
        QTest::newRow("left quote") << 0x93 << QString(QChar(0x201C));
        QTest::newRow("right quote") << 0x94 << QString(QChar(0x201D));
        QTest::newRow("e grave") << 0xE8 << QString(QChar(0xE8));
        // A byte the code page leaves undefined maps to the character of the same value, so it
        // still round-trips.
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
        // The bool overload reports whether every character was representable; all 256 bytes must
        // come back unchanged.
        QVERIFY(ModCodepage::ACp1252(ModCodepage::DaCp1252(tutti), indietro));
        QCOMPARE(indietro, tutti);
        // And through the encoding (256 is not a multiple of 3: two padding blanks).
        QCOMPARE(DecodeBytes(EncodeBytes(tutti)), tutti + "  ");
    }

    void unrepresentableCharacter() {
        QByteArray out;
        qsizetype primo = 0;
        // Greek alpha has no code-page byte: the call fails and primo gets its index, 2.
        QVERIFY(!ModCodepage::ACp1252(QString::fromUtf8("ab\u03B1c"), out, &primo));
        QCOMPARE(primo, qsizetype(2));
    }

    void decodingGroups() {
        const QByteArray e = codifica("Cuore!");
        // Six bytes are two groups of three, each written as five symbols: ten in all.
        QCOMPARE(e.size(), 10);
        QCOMPARE(DecodeText(e), QString("Cuore!"));
        // Dashes anywhere carry no meaning.
        QCOMPARE(DecodeText(e.left(3) + "--" + e.mid(3, 4) + "-" + e.mid(7)), QString("Cuore!"));
        // Letter case of the symbols is ignored.
        QCOMPARE(DecodeText(e.toLower()), QString("Cuore!"));
        // Seven symbols: one group, the last two ignored.
        QCOMPARE(DecodeText(e.left(7)).size(), 3);
        // Four symbols make no whole group, so nothing is decoded.
        QCOMPARE(DecodeText(e.left(4)), QString());
        QCOMPARE(DecodeText(""), QString());
        const QByteArray zeri(5, ModEncoding::Alfabeto[0]);
        // Five symbols of value 0 give one group of three zero bytes.
        QCOMPARE(DecodeBytes(zeri), QByteArray(3, '\0'));
        // A byte outside the alphabet counts as the symbol of value 0, in a whole group and in one
        // a dash splits.
        QByteArray fuori = e.left(10);
        fuori[1] = '!';
        fuori[8] = char(0xE9);
        QByteArray zero = e.left(10);
        zero[1] = ModEncoding::Alfabeto[0];
        zero[8] = ModEncoding::Alfabeto[0];
        QCOMPARE(DecodeBytes(fuori), DecodeBytes(zero));
        // Here the dash falls between symbols 6 and 7, inside the second group, just before the
        // out-of-alphabet byte.
        QCOMPARE(DecodeBytes(fuori.left(7) + "-" + fuori.mid(7)), DecodeBytes(zero));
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
        // The '&' left by '&amp;' is not read again as the start of '&lt;'.
        QTest::newRow("amp before lt") << "&amp;lt;" << false << "&lt;";
        QTest::newRow("entities") << "37 &deg;C &plusmn; 0,5 &euro; &alpha;" << false
                                  << QString::fromUtf8("37 °C ± 0,5 € alfa");
        // Compare the lower-case row below, where the same '&PI;' ends as 'pi'.
        QTest::newRow("pi in capitals") << "&PI; greco" << false << "PI greco";
        QTest::newRow("curly quotes") << QString::fromUtf8("“sì”") << false << QString::fromUtf8("\"sì\"");
        // Everything after the first character is lowered, entity output included.
        QTest::newRow("lower case") << "QUALE ORGANO &PI;" << true << "Quale organo pi";
        QTest::newRow("lower case leading blank") << " QUALE" << true << " quale";
    }
    void rendering() {
        QFETCH(QString, decodificato);
        QFETCH(bool, minuscolo);
        QFETCH(QString, atteso);
        QCOMPARE(VisualText(decodificato, minuscolo), atteso);
    }

    void renderingAsTheChainOfReplacements_data() {
        QTest::addColumn<QString>("decodificato");
        const char16_t* const casi[] = {
            u"&amp;lt;",
            u"&amp;pi;",
            u"&AMP;Pound;",
            u"&amp;amp;pi;",
            u"&&pi;;",
            u"&amp;&pi;",
            u"&&&",
            u"&&amp;",
            u"fine &",
            u"&amp",
            u"&pi",
            u"&ignota; &",
            u"&PlusMn;&#36;&#64;",
            u"&amp;#36;",
            u"&amp;lambda;",
            u"&amp;gt;",
            u"&amp;&amp;",
            u"&lt&gt;",
            u"&l&lt;t;",
            u"<u>br>",
            u"<u>/u>",
            u"<U>x</U>",
            u"<br",
            u"a<BR>b<bR>",
            u"<<u>>",
            u"a  <u>  b  ",
            u"\u2026&hellip;",
            u"\u201C&quot;\u201D",
            u"&infin;&infin;",
            u"&rarr;&rarr;",
            u"   ",
            u" &amp; ",
            u"&\u017Fect;",
            u"\u212A &deg; &\u212A",
            u"\U0001F600 &amp;pi;",
            u"\u0130 <\u0130> &P\u0130;",
            u"&AlPhA; &BETA; &Xi; &PSI;",
            u"",
            u"E",
            u"\u00C8 UNA <U>PROVA</U>",
        };
        // Each row is named by its own text in UTF-8.
        for (const char16_t* c : casi)
            QTest::newRow(QString::fromUtf16(c).toUtf8().constData()) << QString::fromUtf16(c);
    }
    void renderingAsTheChainOfReplacements() {
        QFETCH(QString, decodificato);
        // Both case settings must agree with the chain of replacements.
        for (const bool minuscolo : {false, true})
            QCOMPARE(VisualText(decodificato, minuscolo), RenderingASostituzioni(decodificato, minuscolo));
    }

    // Every text of up to three pieces, in every order.
    void everyMeetingOfPiecesRendersAsTheChain() {
        const qsizetype n = qsizetype(std::size(kPezzi));
        int confronti = 0;
        // a and b start at -1, meaning no piece, so texts of one, two and three pieces are all
        // built; c is always present.
        for (qsizetype a = -1; a < n; ++a)
            for (qsizetype b = -1; b < n; ++b)
                for (qsizetype c = 0; c < n; ++c) {
                    QString t;
                    for (const qsizetype k : {a, b, c})
                        if (k >= 0)
                            t += QString::fromUtf16(kPezzi[k]);
                    const QString atteso = RenderingASostituzioni(t, false);
                    // On a mismatch the message shows the text and both renderings, since this
                    // loop has no row names.
                    if (VisualText(t, false) != atteso)
                        QFAIL(qPrintable(QStringLiteral("\"%1\" gives \"%2\", expected \"%3\"")
                                             .arg(t, VisualText(t, false), atteso)));
                    ++confronti;
                }
        // With the 30 pieces, 31 × 31 × 30 = 28830 texts; the count proves no loop exited early.
        QCOMPARE(confronti, int((n + 1) * (n + 1) * n));
    }

    void visualTextsAreTrimmed() {
        cQuesito q;
        // Eight bytes are padded to nine, a multiple of three, with one blank.
        q.Descrizione = codifica("Domanda?"); // padded with one blank
        QCOMPARE(DecodeText(q.Descrizione), QString("Domanda? "));
        QCOMPARE(q.VisualDescrizione(), QString("Domanda?"));
        q.SetRisposta(2, codifica(" CUORE"));
        // The lower-case setting is changed through the class, not this question, and is set back
        // to false so later renderings in the run are unaffected.
        cQuesito::SetLowerCaseRendering(true);
        // ' CUORE' starts with a blank, so lower case reaches the C; the blank itself is trimmed.
        QCOMPARE(q.VisualRisposta(2), QString("cuore"));
        cQuesito::SetLowerCaseRendering(false);
        QCOMPARE(q.VisualRisposta(2), QString("CUORE"));
    }
};

// Runs the tests with no GUI application.
QTEST_GUILESS_MAIN(tst_encoding)
#include "tst_encoding.moc"
