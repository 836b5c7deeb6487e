// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' icon is built into the windows at every size the desktop entry installs.
#include "platform/ui/IconaProgramma.h"

#include <QImage>
#include <QtTest>

class TestIconaProgramma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void misure_data();
    void misure();
};

void TestIconaProgramma::misure_data() {
    QTest::addColumn<int>("lato");
    for (int lato : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(lato))) << lato;
}

void TestIconaProgramma::misure() {
    QFETCH(int, lato);
    const QIcon icona = platform::ui::IconaProgramma();
    QVERIFY2(icona.availableSizes().contains(QSize(lato, lato)),
             qPrintable(QStringLiteral("no %1 px drawing among the icon's sizes").arg(lato)));
    const QImage immagine = icona.pixmap(QSize(lato, lato)).toImage();
    QCOMPARE(immagine.size(), QSize(lato, lato));
    // A real drawing: opaque in the middle, transparent in the rounded corner.
    QCOMPARE(qAlpha(immagine.pixel(lato / 2, lato / 2)), 255);
    QCOMPARE(qAlpha(immagine.pixel(0, 0)), 0);
}

QTEST_MAIN(TestIconaProgramma)
#include "tst_iconaprogramma.moc"
