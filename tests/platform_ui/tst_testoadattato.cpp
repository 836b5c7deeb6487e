// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A chart label "name (count)" shortened to its room keeps its count whole and as much of the name
// as fits.
#include "platform/ui/TestoAdattato.h"

#include <QFont>
#include <QFontMetricsF>
#include <QtTest>

class TestTestoAdattato : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accorcia_data();
    void accorcia();
};

namespace {
// U+2026, the single-character ellipsis that must close every shortened name.
const QChar kPuntini(0x2026);
}

void TestTestoAdattato::accorcia_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("coda");    // what must end the result, whole
    QTest::addColumn<QString>("modello"); // the longest text the room holds, for the width
    QTest::addColumn<bool>("accorciato");
    const QString oto = QStringLiteral("Otorinolaringoiatria (123)");
    // The room is exactly the text's width, so nothing is cut.
    QTest::newRow("fits") << oto << QStringLiteral(" (123)") << oto << false;
    QTest::newRow("count kept") << oto << QStringLiteral(" (123)") << QStringLiteral("Otorino (123)") << true;
    QTest::newRow("never practised") << QStringLiteral("Medicina fisica e riabilitazione (mai praticato)")
                                     << QStringLiteral(" (mai praticato)")
                                     << QStringLiteral("Medicina fis (mai praticato)") << true;
    QTest::newRow("bracket inside the name")
        << QStringLiteral("Malattie (apparato) respiratorio (7/40)") << QStringLiteral(" (7/40)")
        << QStringLiteral("Malattie (appa (7/40)") << true;
    // "(123)" is narrower than the ellipsis plus " (123)", so there is no room even for that, and
    // the else branch below expects the ellipsis and the count anyway.
    QTest::newRow("no room for the name")
        << oto << QStringLiteral(" (123)") << QStringLiteral("(123)") << true;
    // With no bracket the tail is empty and only the ellipsis follows the kept letters.
    QTest::newRow("no bracket") << QStringLiteral("Otorinolaringoiatria") << QString()
                                << QStringLiteral("Otorino") << true;
}

void TestTestoAdattato::accorcia() {
    QFETCH(QString, testo);
    QFETCH(QString, coda);
    QFETCH(QString, modello);
    QFETCH(bool, accorciato);
    // The test measures with the same font it hands the function, so the widths agree even if
    // another family stands in for Arial.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    const QFontMetricsF fm(font);
    const double larghezza = fm.horizontalAdvance(modello);
    const QString fatto = platform::ui::AccorciaTenendoCoda(testo, font, larghezza);
    if (!accorciato) {
        QCOMPARE(fatto, testo);
        return;
    }
    QVERIFY2(fatto.endsWith(coda), qPrintable(fatto));
    const QString nome = fatto.chopped(coda.size());
    QVERIFY2(nome.endsWith(kPuntini), qPrintable(fatto));
    const QString resto = nome.chopped(1);
    QVERIFY2(testo.startsWith(resto), qPrintable(fatto));
    // The name is cut at a letter: no space may stand before the ellipsis.
    QVERIFY2(!resto.endsWith(QLatin1Char(' ')), qPrintable(fatto));
    if (fm.horizontalAdvance(kPuntini + coda) <= larghezza) {
        QVERIFY2(fm.horizontalAdvance(fatto) <= larghezza, qPrintable(QStringLiteral("%1: %2 px in %3")
                                                                          .arg(fatto)
                                                                          .arg(fm.horizontalAdvance(fatto))
                                                                          .arg(larghezza)));
        // As much of the name as fits: one letter more would not.
        qsizetype k = resto.size() + 1;
        // k is the length with one letter more; spaces are skipped, since a cut right after them
        // would drop them again. For resto "Medicina" (8), testo[8] is a space, so k becomes 10
        // and the try is "Medicina f" plus the ellipsis and the tail.
        while (k < testo.size() - coda.size() && testo[k - 1].isSpace())
            ++k;
        const QString unaDiPiu = testo.left(k) + kPuntini + coda;
        // Either the whole name was kept, or the next try is wider than the room.
        QVERIFY2(k >= testo.size() - coda.size() || fm.horizontalAdvance(unaDiPiu) > larghezza,
                 qPrintable(fatto));
    } else {
        QCOMPARE(fatto, kPuntini + coda); // the count whole, even past the room
    }
}

QTEST_MAIN(TestTestoAdattato)
#include "tst_testoadattato.moc"
