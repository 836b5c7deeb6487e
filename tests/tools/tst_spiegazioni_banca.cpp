// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Explanations, images and personal notes through pelmora-bank: check reports what is wrong with
// them, decode and encode carry them, history lists the notes.
#include "Strumento.h"

#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "trainer/logic/storico/ModNote.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

using namespace prova;

namespace {

// The edition's topics, NR:5, then one question with an explanation and the given image lines.
QByteArray BancaCon(const QList<QByteArray>& dopo, const QList<QByteArray>& prima = {}) {
    QList<QByteArray> r = prima;
    // One "AM:" line for each topic, from 1 up to ModEdizione::NumeroArgomenti.
    for (int i = 1; i <= ModEdizione::NumeroArgomenti; ++i)
        r.append("AM:Argomento " + QByteArray::number(i));
    r.append("NR:5");
    r += {"QI:1,1,2,3", "T:QD:Quale ritmo?", "T:R1:Sinusale",         "T:R2:Flutter",
          "T:R3:FA",    "T:R4:TV",           "T:R5:Blocco di branca", "T:CM:RR irregolari, niente P."};
    // The lines in dopo follow the "T:CM:" explanation, so they belong to the only question.
    r += dopo;
    return Banca(r);
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, starting from all ones and inverted at
// the end. This is the checksum that PNG chunks carry.
quint32 Crc32(const QByteArray& dati) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : dati) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

class tst_spiegazioni_banca : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Every test runs the built tool, so its absence stops the whole case here.
        QVERIFY2(QFile::exists(QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank")), "pelmora-bank is not built");
        // The bank files are written in m_dir, and the rows name images found under "immagini"
        // next to them.
        QDir(m_dir.path()).mkpath(QStringLiteral("immagini"));
        // Two of the sample bank's own images, drawn by the build.
        const QString disegni = QStringLiteral(PELMORA_OUT_DIR "/immagini/");
        QVERIFY(QFile::copy(disegni + QStringLiteral("ecg_fibrillazione_atriale.png"),
                            m_dir.filePath(QStringLiteral("immagini/ecg.png"))));
        QVERIFY(QFile::copy(disegni + QStringLiteral("curva_epidemica.svg"),
                            m_dir.filePath(QStringLiteral("immagini/rx torace.svg"))));
        // A file with a PNG name but text content, for the row whose image does not decode.
        Scrivi(m_dir.filePath(QStringLiteral("immagini/rotta.png")), "non sono un PNG");
        // A real PNG whose header announces 50,000 x 50,000 pixels.
        QByteArray png = Leggi(m_dir.filePath(QStringLiteral("immagini/ecg.png")));
        // The PNG signature is 8 bytes, followed by the IHDR length and type. IHDR data starts at
        // offset 16, with the width at 16 and the height at 20.
        qToBigEndian(quint32(50000), png.data() + 16);
        qToBigEndian(quint32(50000), png.data() + 20);
        // mid(12, 17) is the chunk type (4 bytes) plus its 13 data bytes. Rewriting the CRC at 29
        // keeps the header valid, so only the dimensions are wrong.
        qToBigEndian(Crc32(png.mid(12, 17)), png.data() + 29);
        Scrivi(m_dir.filePath(QStringLiteral("immagini/enorme.png")), png);
        // A readable image placed outside "immagini", so that "../fuori.png" would reach a real
        // file.
        Scrivi(m_dir.filePath(QStringLiteral("fuori.png")),
               Leggi(m_dir.filePath(QStringLiteral("immagini/ecg.png"))));
    }

    void check_data() {
        QTest::addColumn<QByteArray>("banca");
        // The tool's exit code: 0 when the bank passes and 1 for the faults below.
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("messaggio"); // empty: nothing reported
        QTest::newRow("explanation and two images that read")
            << BancaCon({"IM:ecg.png", "IM:rx torace.svg"}) << 0 << QString();
        QTest::newRow("explanation on no question")
            << BancaCon({}, {"T:CM:Orfana"}) << 1 << QStringLiteral("1: spiegazione prima del primo \"QI:\"");
        QTest::newRow("image on no question")
            << BancaCon({}, {"IM:ecg.png"}) << 1 << QStringLiteral("1: immagine prima del primo \"QI:\"");
        QTest::newRow("missing image")
            << BancaCon({"IM:manca.png"}) << 1 << QStringLiteral("immagine mancante");
        QTest::newRow("image that does not decode")
            << BancaCon({"IM:rotta.png"}) << 1
            << QStringLiteral("\"rotta.png\": formato dell'immagine non riconosciuto");
        QTest::newRow("image header beyond the limits")
            << BancaCon({"IM:enorme.png"}) << 1
            << QStringLiteral("immagine troppo grande (50000 x 50000 pixel)");
        QTest::newRow("parent folder")
            << BancaCon({"IM:../fuori.png"}) << 1 << QStringLiteral("separatore di percorso");
        QTest::newRow("drive") << BancaCon({"IM:C:fuori.png"}) << 1 << QStringLiteral("unità o uno schema");
        QTest::newRow("format not accepted") << BancaCon({"IM:ecg.gif"}) << 1 << QStringLiteral("formato");
        // A "CM:" line without the "T:" marker, whose content the check is expected to reject with
        // a message naming the alphabet.
        QTest::newRow("explanation not well encoded")
            << BancaCon({"CM:KKKK!"}) << 1 << QStringLiteral("alfabeto");
    }
    void check() {
        QFETCH(QByteArray, banca);
        QFETCH(int, esito);
        QFETCH(QString, messaggio);
        // Every row overwrites the same bank file before running check on it.
        const QString bin = m_dir.filePath(QStringLiteral("qrv27.bin"));
        Scrivi(bin, banca);
        const Esito e = Esegui({QStringLiteral("check"), bin});
        // On failure, the message gives both the exit code and the tool's error output.
        QVERIFY2(e.codice == esito, qPrintable(QStringLiteral("exit %1: %2").arg(e.codice).arg(e.err)));
        // An empty expected message means the error output must be empty as well.
        if (messaggio.isEmpty())
            QVERIFY2(e.err.isEmpty(), qPrintable(e.err));
        else
            QVERIFY2(e.err.contains(messaggio),
                     qPrintable(QStringLiteral("expected '%1' in: %2").arg(messaggio, e.err)));
    }

    // The readable form carries the explanation as plain text and the image names as they are; the
    // bank written back is the same, byte for byte.
    void decodeAndEncode() {
        const QString bin = m_dir.filePath(QStringLiteral("giro.bin"));
        const QString txt = m_dir.filePath(QStringLiteral("giro.txt"));
        const QString di = m_dir.filePath(QStringLiteral("giro2.bin"));
        // The second name holds the byte 0xE9, which the readable form is expected to show as
        // "perché".
        const QByteArray banca = BancaCon({"IM:ecg.png", "IM:perch\xE9.svg"});
        Scrivi(bin, banca);
        Esito e = Esegui({QStringLiteral("decode"), bin, txt});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        const QByteArray leggibile = Leggi(txt);
        // The bank's "T:CM:" line is expected to come out as a plain "CM:" line, directly followed
        // by the two image lines in order.
        QVERIFY2(leggibile.contains("\nCM:RR irregolari, niente P.\nIM:ecg.png\nIM:perché.svg\n"),
                 leggibile.constData());
        e = Esegui({QStringLiteral("encode"), txt, di});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        // Encoding the decoded text must give back exactly the bytes that were written.
        QCOMPARE(Leggi(di), banca);
    }

    // The sample bank's image questions find their images beside the built bank.
    void sampleBank() {
        const QString bin = QStringLiteral(PELMORA_OUT_DIR "/qrv27.bin");
        // A missing sample bank is a failure here, not a skip.
        if (!QFile::exists(bin))
            QFAIL("the sample bank is not built");
        const Esito e = Esegui({QStringLiteral("check"), bin});
        QVERIFY2(e.codice == 0, qPrintable(e.out + e.err));
        cDocumento d;
        d.LoadFromText(bin);
        int spiegati = 0, conImmagine = 0;
        for (const cQuesitoPtr& q : d.Quesiti()) {
            spiegati += q->Commento.isEmpty() ? 0 : 1;
            for (const QByteArray& nome : q->Immagini) {
                ++conImmagine;
                QVERIFY2(QFile::exists(d.PercorsoImmagine(nome)), nome.constData());
            }
        }
        // These are lower bounds only, so the sample bank can grow without breaking the test.
        QVERIFY2(spiegati >= 20, qPrintable(QString::number(spiegati)));
        QVERIFY2(conImmagine >= 4, qPrintable(QString::number(conImmagine)));
    }

    // history --notes: one CSV line per note, fields quoted where they must be.
    void notes() {
        // A fresh folder, so the history holds only the note written below.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            cStorico s;
            QVERIFY(s.Apri(dir.filePath(QStringLiteral("qrv27.history.sqlite"))));
            cQuesito q;
            q.Codice = 12;
            q.IDGazzetta = 345;
            // The description is stored encoded, while the CSV below shows it as plain text.
            q.Descrizione = ModEncoding::EncodeBytes("Quale ritmo, secondo te?");
            cNota n =
                ModNote::NotaPer(q, QStringLiteral("qrv27.bin"), QStringLiteral("Rivedere \"FA\"\nsubito"));
            // A fixed time, so the expected updated_at column is known in advance.
            n.Quando = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00+01:00"), Qt::ISODate);
            QVERIFY(ModNote::Scrivi(s, n));
        }
        const Esito e = Esegui(
            {QStringLiteral("history"), QStringLiteral("--bank-dir"), dir.path(), QStringLiteral("--notes")});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        // The question is quoted because it contains a comma. The note is quoted with its inner
        // quotes doubled and its newline kept inside the quotes.
        QCOMPARE(e.out, QStringLiteral(
                            "codice,gazzetta,bank,question,note,updated_at\n"
                            "12,345,qrv27.bin,\"Quale ritmo, secondo te?\",\"Rivedere \"\"FA\"\"\nsubito\","
                            "2026-03-01T09:00:00+01:00\n"));
    }
};

QTEST_MAIN(tst_spiegazioni_banca)
#include "tst_spiegazioni_banca.moc"
