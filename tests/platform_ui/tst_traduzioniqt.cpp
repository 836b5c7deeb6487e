// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own buttons speak Italian once the translations are loaded; numbers keep their form.
#include "platform/core/TraduzioniQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

class TestTraduzioniQt : public QObject {
    Q_OBJECT

    QString m_numeroPrima;

private Q_SLOTS:
    void initTestCase() {
        // Captured before the translations load, so numeriInvariati can compare the number form
        // across the loading.
        m_numeroPrima = QLocale().toString(1234.5);
        QVERIFY2(platform::CaricaTraduzioniQt(), "Qt's Italian translations (qtbase_it) not found");
    }
    void pulsanti_data();
    void pulsanti();
    // Loading the translations must leave the default locale, and with it the number form, as it
    // was.
    void numeriInvariati() { QCOMPARE(QLocale().toString(1234.5), m_numeroPrima); }
};

void TestTraduzioniQt::pulsanti_data() {
    QTest::addColumn<int>("pulsante");
    QTest::addColumn<QString>("testo");
    QTest::newRow("Salva") << int(QDialogButtonBox::Save) << "Salva";
    QTest::newRow("Annulla") << int(QDialogButtonBox::Cancel) << "Annulla";
    QTest::newRow("Apri") << int(QDialogButtonBox::Open) << "Apri";
    QTest::newRow("Chiudi") << int(QDialogButtonBox::Close) << "Chiudi";
}

void TestTraduzioniQt::pulsanti() {
    QFETCH(int, pulsante);
    QFETCH(QString, testo);
    // The data column holds the enum as an int; it is cast back to build a box with that one
    // button.
    const auto tipo = QDialogButtonBox::StandardButton(pulsante);
    QDialogButtonBox box(tipo);
    QPushButton* b = box.button(tipo);
    QVERIFY(b);
    // The "&" marking the shortcut letter is removed before comparing.
    QCOMPARE(b->text().remove('&'), testo);
}

QTEST_MAIN(TestTraduzioniQt)
#include "tst_traduzioniqt.moc"
