// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the trainer on a 1366 x 768 and a 1920 x 1080 screen at 100, 150 and 200 %: it
// fits the screen and no text is cut, the topics chart's labels included. Each case runs the window in a
// program of its own (figlio_scala), since the scale and the screen are fixed when a program starts.
#include "Processo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestScala : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void finestra_data();
    void finestra();
};

void TestScala::finestra_data() {
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QSize>("schermo");
    QTest::addColumn<QString>("scala");
    for (const char* finestra :
         {"setup", "setup-simulazione", "setup-ripasso", "test", "tempo", "simulazione", "esito", "revisione",
          "impostazioni", "statistiche", "andamento"})
        for (const QSize schermo : {QSize(1366, 768), QSize(1920, 1080)})
            for (const char* scala : {"1", "1.5", "2"})
                QTest::addRow("%s %dx%d %s", finestra, schermo.width(), schermo.height(), scala)
                    << QString::fromLatin1(finestra) << schermo << QString::fromLatin1(scala);
}

void TestScala::finestra() {
    QFETCH(QString, finestra);
    QFETCH(QSize, schermo);
    QFETCH(QString, scala);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The offscreen platform's screen, as a file of its own options.
    const QString configurazione = dir.filePath(QStringLiteral("schermo.json"));
    {
        QFile f(configurazione);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"schermo\", \"x\": 0, \"y\": 0, \"width\": %1, "
                               "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                    .arg(schermo.width())
                    .arg(schermo.height())
                    .toUtf8());
    }
    prova::OpzioniProcesso opzioni;
    opzioni.ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"),
                            QStringLiteral("offscreen:configfile=") + configurazione);
    opzioni.ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), scala);
    opzioni.ambiente.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    const prova::EsitoProcesso e =
        prova::EseguiProcesso(QStringLiteral(FIGLIO_SCALA), {finestra, dir.path()}, opzioni);
    QVERIFY2(e.codice != 2 && e.codice != -1, qPrintable(QString::fromLocal8Bit(e.err)));
    QVERIFY2(e.codice == 0, qPrintable(QString::fromLocal8Bit(e.out + e.err)));
}

QTEST_GUILESS_MAIN(TestScala)
#include "tst_scala.moc"
