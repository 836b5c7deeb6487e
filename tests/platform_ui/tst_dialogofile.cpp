// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' file dialog, as Qt draws it on Linux: dates and sizes in Italian whatever the
// system's language, and columns as wide as what they hold.
#include "platform/ui/DialogoFile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

class TestDialogoFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points the standard locations at test folders, so the dialog reads and writes no
    // settings of the real user.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void dateEColonne_data();
    void dateEColonne();
};

void TestDialogoFile::dateEColonne_data() {
    QTest::addColumn<bool>("salva");
    QTest::newRow("apri") << false;
    QTest::newRow("salva") << true;
}

void TestDialogoFile::dateEColonne() {
    QFETCH(bool, salva);
    // Guards the premise set in main: with an Italian system locale the checks below would pass
    // without proving anything.
    QCOMPARE(QLocale::system().language(), QLocale::English);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString nome = QStringLiteral("una sessione dal nome piuttosto lungo da leggere per intero.test");
    {
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 2500 bytes so the size column has a value whose Italian form can be compared.
        QVERIFY(f.write(QByteArray(2500, 'x')) == 2500);
    }
    // 1 March at 21:05: day and month differ, so the day-first order shows, and the 24-hour time
    // differs from the 9:05 PM form.
    const QDateTime quando(QDate(2026, 3, 1), QTime(21, 5));
    {
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The modification time is set only after the write is closed, so the write does not move
        // it again.
        QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }

    const std::unique_ptr<QFileDialog> d(
        platform::ui::CreaDialogoFile(nullptr, QStringLiteral("Registra sessione"),
                                      QStringLiteral("Test in sospeso (*.test)|*.test|"), salva));
    QCOMPARE(d->acceptMode(), salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(d->locale().language(), QLocale::Italian);
    auto* modello = d->findChild<QFileSystemModel*>();
    QVERIFY(modello);
    // The spy is attached before setDirectory, so a directoryLoaded emitted during that call is
    // not missed.
    QSignalSpy caricata(modello, &QFileSystemModel::directoryLoaded);
    d->setDirectory(dir.path());
    d->setViewMode(QFileDialog::Detail);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto* dettagli = d->findChild<QTreeView*>();
    QVERIFY(dettagli);
    // Rows are looked up through the view's own model, which may be a proxy over the file system
    // model, so its indexes match the view's columns.
    QAbstractItemModel* vista = dettagli->model();
    QModelIndex riga;
    // Waits up to 5 seconds for both the file's row and the end of the folder's loading, since the
    // file system model fills itself in on another thread.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QModelIndex radice = dettagli->rootIndex();
            for (int r = 0; r < vista->rowCount(radice); ++r)
                if (vista->index(r, 0, radice).data().toString() == nome)
                    riga = vista->index(r, 0, radice);
            return riga.isValid() && !caricata.isEmpty();
        },
        5000));
    // Lets queued events run, so any resizing done after loading has happened before the widths
    // are read.
    QApplication::processEvents();

    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    // In the file system model column 3 is the modification date and column 1 the size.
    const QString data = vista->index(riga.row(), 3, riga.parent()).data().toString();
    QCOMPARE(data, italiano.toString(quando, QLocale::ShortFormat));
    QVERIFY2(data.startsWith(QStringLiteral("01/03/")), qPrintable(data)); // day first, as in Italy
    QCOMPARE(vista->index(riga.row(), 1, riga.parent()).data().toString(), italiano.formattedDataSize(2500));

    // Every column shown is at least as wide as its title and as the text of each of its cells.
    const QModelIndex radice = dettagli->rootIndex();
    for (int c = 0; c < vista->columnCount(radice); ++c) {
        if (dettagli->isColumnHidden(c))
            continue;
        // The header's size hint covers the title; each cell's text width then raises the floor if
        // it is wider.
        int serve = dettagli->header()->sectionSizeHint(c);
        for (int r = 0; r < vista->rowCount(radice); ++r)
            serve =
                qMax(serve,
                     dettagli->fontMetrics().horizontalAdvance(vista->index(r, c, radice).data().toString()));
        QVERIFY2(
            dettagli->columnWidth(c) >= serve,
            qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(dettagli->columnWidth(c)).arg(serve)));
    }
    d->reject();
}

// The system speaks American English here: Qt's file model would write "3/1/26 9:05 PM".
int main(int argc, char** argv) {
    // Set before QApplication is built, so the system locale Qt reads is American English.
    qputenv("LC_ALL", "en_US.UTF-8");
    QApplication app(argc, argv);
    TestDialogoFile t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_dialogofile.moc"
