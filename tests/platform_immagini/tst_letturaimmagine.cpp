// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the questions' images: hostile headers are refused before decoding, what can be read is
// read at the size asked for, what cannot gives a reason.
#include "platform/immagini/LetturaImmagine.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>
#include <QtTest>

namespace im = platform::immagini;

namespace {

// Computes the reflected CRC-32 that PNG stores after each chunk, one bit at a time. It starts
// from all ones, folds in each byte, shifts eight times and inverts at the end. The edited header
// then carries a matching checksum, so the only thing wrong with the file is the size it
// announces.
quint32 crc32(const QByteArray& dati) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : dati) {
        crc ^= quint8(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only after a 1 bit is shifted out, with no branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Encodes into memory; -1 leaves the quality to Qt's default. The bool from save is not checked,
// so a row built here is judged only by what reading returns.
QByteArray codifica(const QImage& img, const char* formato, int qualita = -1) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato, qualita);
    return dati;
}

// A real PNG whose header announces another size (the pixels stay those of a 1 x 1 image).
QByteArray pngDichiarato(quint32 larghezza, quint32 altezza) {
    QImage uno(1, 1, QImage::Format_RGB32);
    uno.fill(Qt::red);
    QByteArray png = codifica(uno, "PNG");
    // Signature (8), length (4), "IHDR" (4), width, height ...; the CRC covers type and data (17).
    qToBigEndian(larghezza, png.data() + 16);
    qToBigEndian(altezza, png.data() + 20);
    // The 17 bytes start at 12 and are the four of the type plus the thirteen of the IHDR data;
    // the CRC follows them at 12 + 17 = 29.
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

QImage disegno(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(0, h / 2, w, h / 3);
    return img;
}

} // namespace

class tst_letturaimmagine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reading_data() {
        QTest::addColumn<QByteArray>("dati");
        QTest::addColumn<QSize>("almassimo");
        QTest::addColumn<QSize>("letta");    // invalid when refused
        QTest::addColumn<QString>("errore"); // start of the reason when refused
        QTest::addColumn<QSize>("originale");
        QTest::newRow("png whole") << codifica(disegno(40, 30), "PNG") << QSize() << QSize(40, 30)
                                   << QString() << QSize(40, 30);
        // 2000 x 1000 into at most 200 x 200 keeps the 2:1 shape: the width reaches 200 first,
        // giving 200 x 100, while originale still reports the encoded size.
        QTest::newRow("jpeg decoded at the size asked for")
            << codifica(disegno(2000, 1000), "JPEG", 80) << QSize(200, 200) << QSize(200, 100) << QString()
            << QSize(2000, 1000);
        QTest::newRow("smaller than asked stays as it is")
            << codifica(disegno(50, 20), "JPEG") << QSize(200, 200) << QSize(50, 20) << QString()
            << QSize(50, 20);
        // The SVG asks for 100 x 50 and is not enlarged to fill the 400 x 400 room.
        QTest::newRow("svg rendered at the size asked for")
            << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
                          "<rect width='100' height='50' fill='red'/></svg>")
            << QSize(400, 400) << QSize(100, 50) << QString() << QSize(100, 50);
        QTest::newRow("png header of 50000 x 50000") << pngDichiarato(50000, 50000) << QSize() << QSize()
                                                     << "immagine troppo grande" << QSize(50000, 50000);
        // 40000 x 10 is only 400,000 pixels, so this row's refusal must come from the width alone,
        // not from the area.
        QTest::newRow("png too wide for its side limit")
            << pngDichiarato(40000, 10) << QSize() << QSize() << "immagine troppo grande" << QSize(40000, 10);
        // 60 bytes keep the signature and the whole IHDR chunk (8 + 25 = 33 bytes), so the
        // original size is still known though the pixels cannot be decoded.
        QTest::newRow("truncated png") << codifica(disegno(40, 30), "PNG").left(60) << QSize() << QSize()
                                       << "immagine non leggibile" << QSize(40, 30);
        QTest::newRow("not an image") << QByteArray("ECG, ma non un'immagine") << QSize() << QSize()
                                      << "formato dell'immagine non riconosciuto" << QSize();
        QTest::newRow("empty") << QByteArray() << QSize() << QSize()
                               << "formato dell'immagine non riconosciuto" << QSize();
    }
    void reading() {
        QFETCH(QByteArray, dati);
        QFETCH(QSize, almassimo);
        QFETCH(QSize, letta);
        QFETCH(QString, errore);
        QFETCH(QSize, originale);
        const im::Esito esito = im::LeggiDati(dati, almassimo);
        // An empty expected reason is a prefix of any text, so it is the next line that makes a
        // success carry no reason at all.
        QVERIFY2(esito.errore.startsWith(errore), qPrintable(esito.errore));
        QCOMPARE(esito.errore.isEmpty(), errore.isEmpty());
        QCOMPARE(esito.immagine.isNull(), !letta.isValid());
        if (letta.isValid())
            QCOMPARE(esito.immagine.size(), letta);
        QCOMPARE(esito.originale, originale);
    }

    void fileMissingOrReadable() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString png = dir.filePath("x.png");
        QVERIFY(disegno(12, 8).save(png));
        QCOMPARE(im::Leggi(png).immagine.size(), QSize(12, 8));
        // A file whose name says otherwise is read for what it holds.
        QVERIFY(QFile::rename(png, dir.filePath("x.jpg")));
        // After the rename the name says JPEG while the bytes are PNG; reading by content still
        // gives 12 x 8.
        QCOMPARE(im::Leggi(dir.filePath("x.jpg")).immagine.size(), QSize(12, 8));
        const im::Esito manca = im::Leggi(dir.filePath("manca.png"));
        QVERIFY(manca.immagine.isNull());
        QVERIFY2(manca.errore.startsWith("impossibile aprire"), qPrintable(manca.errore));
    }
};

// QTEST_MAIN rather than the GUI-less variant gives the test a GUI application object for its
// whole run.
QTEST_MAIN(tst_letturaimmagine)
#include "tst_letturaimmagine.moc"
