// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The XML writer of the .docx parts, held against QXmlStreamWriter: the same calls give the same
// bytes, so that the parts stay what every reader already opens.
#include "platform/word/ScrittoreXml.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <QtTest>

using platform::word::ScrittoreXml;

namespace {

// One part with every construct the writer offers, the text in an attribute, in an element and
// after an empty element; nested elements left empty; a text element with nothing in it.
template <typename Scrittore> void Parte(Scrittore& x, const QString& testo) {
    // Each construct appears in a spot where the writer has to decide what to emit: namespaces
    // right after a start tag, attributes right after an empty element, and characters both inside
    // an element and straight after an empty one.
    x.writeStartElement(QStringLiteral("w:document"));
    x.writeNamespace(QStringLiteral("http://example.org/w"), QStringLiteral("w"));
    x.writeDefaultNamespace(QStringLiteral("http://example.org/default"));
    x.writeStartElement(QStringLiteral("w:body"));
    x.writeEmptyElement(QStringLiteral("w:pStyle"));
    x.writeAttribute(QStringLiteral("w:val"), testo);
    x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    x.writeStartElement(QStringLiteral("w:t"));
    x.writeCharacters(testo);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("w:pPr"));
    x.writeStartElement(QStringLiteral("w:rPr"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeTextElement(QStringLiteral("Vuoto"), QString());
    x.writeTextElement(QStringLiteral("Pieno"), testo);
    x.writeEmptyElement(QStringLiteral("w:tab"));
    x.writeCharacters(testo);
    x.writeEmptyElement(QStringLiteral("w:br"));
    // The document's end closes what is still open.
}

// Builds the reference bytes. Version "1.0" with standalone true is the declaration that Nostro's
// bare writeStartDocument() must match byte for byte.
QByteArray ComeQt(const QString& testo) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    Parte(x, testo);
    x.writeEndDocument();
    return out;
}

// Makes the same calls as ComeQt on a ScrittoreXml built without a device, so the whole output is
// read back from Dati().
QByteArray Nostro(const QString& testo) {
    ScrittoreXml x;
    x.writeStartDocument();
    Parte(x, testo);
    x.writeEndDocument();
    return x.Dati().toByteArray();
}

} // namespace

// QtTest runs each slot that ends in _data as the row table for the slot of the same name without
// it.
class tst_scrittorexml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows cover escaping of the five markup characters, the three whitespace controls XML
    // allows (tab, CR and LF), and UTF-8 sequences of one to four bytes.
    void sameBytesAsQXmlStreamWriter_data() {
        QTest::addColumn<QString>("testo");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QStringLiteral("1. Quale organo (Fisiologia, n.45541)");
        QTest::newRow("markup characters") << QStringLiteral("a < b && c > d \"e\" 'f' &amp; <<x>>");
        QTest::newRow("tab and line ends") << QStringLiteral("\tuno\r\ndue\nTre\r");
        QTest::newRow("two-byte and three-byte") << QString::fromUtf8("città è 37°C ± 0,5 € ’x‘ “y”");
        // U+D7FF and U+E000 sit on either side of the surrogate block, and both are legal XML
        // characters, as is U+FFFD.
        QTest::newRow("highest of the basic plane") << QString::fromUtf16(u"\uD7FF\uE000\uFFFD");
        // Each of these code points is a surrogate pair in UTF-16 and four bytes in UTF-8;
        // U+10FFFF is the highest code point.
        QTest::newRow("outside the basic plane") << QString::fromUtf16(u"a\U0001F600b\U0010FFFF");
        QString ascii;
        // The 96 code units 0x20 through 0x7F, the last of which is DEL.
        for (char16_t c = 0x20; c < 0x80; ++c)
            ascii += QChar(c);
        QTest::newRow("every printable ASCII character") << ascii;
        QString latino;
        // There are 224 code units, 0xA0 through 0x17F, each of which becomes two bytes in UTF-8.
        for (char16_t c = 0xA0; c <= 0x17F; ++c)
            latino += QChar(c);
        QTest::newRow("Latin-1 and Latin Extended-A") << latino;
    }
    void sameBytesAsQXmlStreamWriter() {
        QFETCH(QString, testo);
        QCOMPARE(Nostro(testo), ComeQt(testo));
    }

    // Each kind of string view is written as the same UTF-8.
    void everyKindOfViewGivesTheSameBytes() {
        // Every character here is in Latin-1, so toLatin1() loses nothing and all three writers
        // receive the same text.
        const QString testo = QString::fromUtf8("è <a> & \"b\"");
        ScrittoreXml a, b, c;
        a.writeStartElement(QStringLiteral("x"));
        a.writeAttribute(QStringLiteral("v"), testo);
        a.writeCharacters(testo);
        a.writeEndDocument();
        b.writeStartElement("x");
        b.writeAttribute("v", QLatin1StringView(testo.toLatin1()));
        b.writeCharacters(QLatin1StringView(testo.toLatin1()));
        b.writeEndDocument();
        const QByteArray utf8 = testo.toUtf8();
        c.writeStartElement(u8"x");
        c.writeAttribute(u8"v", QUtf8StringView(utf8));
        c.writeCharacters(QUtf8StringView(utf8));
        c.writeEndDocument();
        // No writeStartDocument call was made, so there is no declaration. The quote is escaped in
        // the text as well as in the attribute, and writeEndDocument closes x and appends one
        // newline.
        const QByteArray atteso = QByteArrayLiteral("<x v=\"\xC3\xA8 &lt;a&gt; &amp; &quot;b&quot;\">"
                                                    "\xC3\xA8 &lt;a&gt; &amp; &quot;b&quot;</x>\n");
        QCOMPARE(a.Dati().toByteArray(), atteso);
        QCOMPARE(b.Dati().toByteArray(), atteso);
        QCOMPARE(c.Dati().toByteArray(), atteso);
    }

    // What XML 1.0 cannot carry leaves no trace, wherever it stands.
    void charactersXmlCannotCarryAreDropped_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QByteArray>("atteso");
        // The NUL is appended separately because fromUtf16 on a bare char16_t pointer stops at the
        // first zero. U+0001, U+000B and U+001F are all outside XML 1.0's character set.
        QString controlli = QString::fromUtf16(u"a\u0001b\u000Bc\u001Fd");
        controlli += QChar(0);
        controlli += u'e';
        QTest::newRow("control characters") << controlli << QByteArray("abcde");
        // U+FFFE and U+FFFF are excluded from XML 1.0's character set.
        QTest::newRow("non-characters") << QString::fromUtf16(u"a\uFFFEb\uFFFFc") << QByteArray("abc");
        // This row has a lone high surrogate, a lone low one, and a high surrogate as the last
        // unit, where no following unit exists to complete it.
        QString sole = QStringLiteral("a");
        sole += QChar(0xD800);
        sole += u'b';
        sole += QChar(0xDC00);
        sole += u'c';
        sole += QChar(0xDBFF); // last
        QTest::newRow("lone surrogates") << sole << QByteArray("abc");
        // A low surrogate followed by a high one forms no pair, so both units go.
        QString rovescia = QStringLiteral("x");
        rovescia += QChar(0xDC00);
        rovescia += QChar(0xD800);
        rovescia += u'y';
        QTest::newRow("pair in the wrong order") << rovescia << QByteArray("xy");
    }
    void charactersXmlCannotCarryAreDropped() {
        QFETCH(QString, testo);
        QFETCH(QByteArray, atteso);
        ScrittoreXml x;
        // The same string is written as text and as an attribute, which checks that both paths
        // drop the bad characters.
        x.writeStartElement(QStringLiteral("t"));
        x.writeCharacters(testo);
        x.writeEndElement();
        x.writeEmptyElement(QStringLiteral("a"));
        x.writeAttribute(QStringLiteral("v"), testo);
        x.writeEndDocument();
        QCOMPARE(x.Dati().toByteArray(), "<t>" + atteso + "</t><a v=\"" + atteso + "\"/>\n");
    }

    // A long text grows the buffer many times over; given to a device, it goes in blocks. Nothing
    // is lost or doubled at the seams, even where a character's bytes or an entity would straddle one.
    void longTextsSurviveGrowthAndBlocks_data() {
        QTest::addColumn<bool>("dispositivo");
        QTest::newRow("in memory") << false;
        QTest::newRow("to a device") << true;
    }
    void longTextsSurviveGrowthAndBlocks() {
        QFETCH(bool, dispositivo);
        QString testo;
        // Each repetition is è (2 bytes), & (escaped to the 5 bytes &amp;) and U+1F600 (4 bytes),
        // 11 bytes in all. That makes 220,000 bytes per text and 1,100,000 for the five, so seams
        // fall inside sequences and entities.
        for (int i = 0; i < 20000; ++i)
            testo += QString::fromUtf8("\u00E8&\U0001F600");
        // The generic lambda makes the identical calls on both writer types.
        auto scrivi = [&](auto& x) {
            x.writeStartElement(QStringLiteral("w:document"));
            for (int i = 0; i < 3000; ++i) {
                x.writeStartElement(QStringLiteral("w:p"));
                x.writeEmptyElement(QStringLiteral("w:pStyle"));
                x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("Risposta \"%1\"").arg(i));
                x.writeTextElement(QStringLiteral("w:t"), QString::fromUtf8("citt\u00E0 n.%1 <x>").arg(i));
                x.writeEndElement();
            }
            for (int i = 0; i < 5; ++i)
                x.writeTextElement(QStringLiteral("w:t"), testo);
            x.writeEndDocument();
        };
        QByteArray atteso;
        // Like the ScrittoreXml, this writer gets no writeStartDocument, so neither output has a
        // declaration.
        QXmlStreamWriter q(&atteso);
        scrivi(q);
        QBuffer uscita;
        uscita.open(QIODevice::WriteOnly);
        // With nullptr the bytes stay in memory. With a device, they go to it, and Dati() is left
        // empty, as checked below.
        ScrittoreXml x(dispositivo ? &uscita : nullptr);
        scrivi(x);
        QVERIFY(!x.hasError());
        const QByteArray scritto = dispositivo ? uscita.data() : x.Dati().toByteArray();
        if (dispositivo)
            QCOMPARE(x.Dati().size(), 0);
        // The sizes are compared first so that a lost or doubled block shows as a length
        // difference, and only then the full content.
        QCOMPARE(scritto.size(), atteso.size());
        QVERIFY(scritto == atteso);
    }

    void aDeviceThatRefusesIsAnError() {
        QBuffer chiuso; // never opened: every write fails
        ScrittoreXml x(&chiuso);
        // These writes are held in memory and do not touch the device, so no error arises yet.
        x.writeStartElement(QStringLiteral("w:t"));
        x.writeCharacters(QStringLiteral("testo"));
        QVERIFY(!x.hasError()); // still in memory
        // The expected warning must be registered before the call that triggers it, because
        // writeEndDocument is where the bytes first reach the closed buffer.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): device not open");
        x.writeEndDocument();
        QVERIFY(x.hasError());
    }
};

// The test runs with a QCoreApplication and no GUI. The moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_scrittorexml)
#include "tst_scrittorexml.moc"
