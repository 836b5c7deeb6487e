// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printed test with the questions' images and the "Soluzioni commentate", in both layouts,
// written by the .docx writer and read back by python-docx.
#include "LettoriDocx.h"

#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "platform/word/DocxWriter.h"
#include "printer/logic/CTessaro.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QtTest>

using namespace tessaro;

namespace {

// Turns a test string into the byte form the question fields take: first into code page 1252 by
// ModCodepage, then through ModEncoding.
QByteArray Codifica(const QString& testo) {
    return ModEncoding::EncodeBytes(ModCodepage::ACp1252(testo));
}

} // namespace

// Each test fills a CTessaro with the same three questions, builds it through a DocxWriter and
// saves into m_dir. Each test then reads the result back through the LettoriDocx helpers.
class tst_spiegazioni_stampa : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Three questions: the first with an explanation and a wide PNG, the second with an SVG and
    // an image that is missing, the third with neither.
    void Riempi(CTessaro& t) {
        // One topic shared by all three questions.
        auto argomento = std::make_shared<cArgomento>();
        argomento->Codice = 1;
        argomento->Descrizione = QStringLiteral("Cardiologia");
        for (int n = 1; n <= 3; ++n) {
            auto q = std::make_shared<cQuesito>();
            q->Codice = n;
            q->Argomento = argomento;
            q->Descrizione = Codifica(QStringLiteral("Domanda %1").arg(n));
            for (int k = 1; k <= 5; ++k)
                q->SetRisposta(k, Codifica(QStringLiteral("Risposta %1.%2").arg(n).arg(k)));
            // Question 1 gets answer 2 and question 2 gets answer 3, which the solutions list
            // prints as "1. B" and would print as "2. C".
            q->RispostaCorretta = n + 1;
            t.Quesiti().AddObject(q);
        }
        // Item is 1-based here, so only the first question gets a comment. Its HTML entities are
        // expected to come out spelled as "alfa" and "beta".
        t.Quesiti().Item(1)->Commento = Codifica(QStringLiteral("Perché &alpha; precede &beta;."));
        t.Quesiti().Item(1)->Immagini = {"ecg.png"};
        t.Quesiti().Item(2)->Immagini = {"grafico.svg", "manca.png"};
        // Points the bank into m_dir, whose immagini subfolder initTestCase fills.
        t.SetPercorsoBanca(m_dir.filePath(QStringLiteral("qrv27.bin")));
    }

private Q_SLOTS:
    // Runs once before every data row. It writes a 1600 by 200 PNG, eight times as wide as tall,
    // and a 120 by 90 SVG. manca.png is never written.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("immagini")));
        QImage ecg(1600, 200, QImage::Format_RGB32);
        ecg.fill(Qt::white);
        QPainter(&ecg).drawLine(0, 100, 1600, 50);
        QVERIFY(ecg.save(m_dir.filePath(QStringLiteral("immagini/ecg.png"))));
        QFile svg(m_dir.filePath(QStringLiteral("immagini/grafico.svg")));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='90'>"
                  "<rect width='120' height='90' fill='blue'/></svg>");
        svg.close();
        // Nothing is opened, and what the writer shows lands in the test's folder.
        platform::word::DocxWriter::SetApertura([](const QString&) {});
        // The documents folder is m_dir as well, so the saved files stay inside the temporary
        // directory.
        platform::word::DocxWriter::test::SetCartellaDocumenti(m_dir.path());
    }

    void imagesAndSolutions_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("spiegazioni");
        QTest::newRow("rows with solutions") << 1 << true;
        QTest::newRow("rows without") << 1 << false;
        QTest::newRow("columns with solutions") << 2 << true;
        QTest::newRow("columns without") << 2 << false;
    }
    void imagesAndSolutions() {
        QFETCH(int, formato);
        QFETCH(bool, spiegazioni);
        // A missing reader fails the row instead of skipping it.
        if (!lettori::PythonDocx())
            QFAIL("python3-docx is not installed for /usr/bin/python3");
        CTessaro t;
        Riempi(t);
        t.Formato = formato;
        t.IncludiSpiegazioni = spiegazioni;
        auto w = std::make_unique<platform::word::DocxWriter>();
        // A raw pointer is kept because ownership moves into t. It stays valid while t lives and
        // is needed to call SalvaCome.
        platform::word::DocxWriter* writer = w.get();
        t.SetWordApp(std::move(w));
        t.Build();
        // Each data row writes its own file, named from both columns.
        const QString docx = m_dir.filePath(QStringLiteral("stampa%1%2.docx").arg(formato).arg(spiegazioni));
        writer->SalvaCome(docx);

        const QJsonObject letto = lettori::LeggiDocx(docx);
        QVERIFY(!letto.isEmpty());
        // Two real image parts, both PNG (the SVG drawn as one), scaled to the text's width.
        const QJsonArray immagini = letto.value(QStringLiteral("images")).toArray();
        // Only ecg.png and grafico.svg give parts; manca.png yields text, not an image.
        QCOMPARE(immagini.size(), 2);
        // The rows layout uses 19 cm in points: 19 / 2.54 * 72 ≈ 538.6 pt. For ecg.png the 8:1
        // ratio then gives a height of about 67.3 pt.
        const double colonna = formato == 1 ? 19 / 2.54 * 72 : 170;
        const QJsonObject ecg = immagini[0].toObject();
        QCOMPARE(ecg.value(QStringLiteral("contentType")).toString(), QStringLiteral("image/png"));
        QVERIFY2(qAbs(ecg.value(QStringLiteral("width")).toDouble() - colonna) < 0.5,
                 qPrintable(QString::number(ecg.value(QStringLiteral("width")).toDouble())));
        // Height times 8 must match the column width, showing the aspect ratio was kept while
        // scaling.
        QVERIFY(qAbs(ecg.value(QStringLiteral("height")).toDouble() * 8 - colonna) < 1);
        const QJsonObject grafico = immagini[1].toObject();
        QCOMPARE(grafico.value(QStringLiteral("contentType")).toString(), QStringLiteral("image/png"));
        QCOMPARE(grafico.value(QStringLiteral("width")).toDouble(), 90.0); // 120 px at 96 dpi
        QVERIFY(grafico.value(QStringLiteral("bytes")).toInt() > 0);

        QStringList testi;
        for (const auto& p : letto.value(QStringLiteral("paragraphs")).toArray())
            testi.append(p.toObject().value(QStringLiteral("text")).toString());
        // Table cells are read too, so the text checks hold whichever layout places the text in
        // tables.
        for (const auto& tab : letto.value(QStringLiteral("tables")).toArray())
            for (const auto& r : tab.toObject().value(QStringLiteral("rows")).toArray())
                for (const auto& c : r.toArray())
                    testi.append(c.toObject().value(QStringLiteral("text")).toString());
        const QString tutto = testi.join(u'\n');
        QVERIFY2(tutto.contains(QStringLiteral("[immagine non disponibile: manca.png]")), qPrintable(tutto));
        // contains on a QStringList matches whole paragraphs, so the heading must stand alone.
        QCOMPARE(testi.contains(QStringLiteral("Soluzioni commentate")), spiegazioni);
        QCOMPARE(testi.contains(QStringLiteral("1. B - Perché alfa precede beta.")), spiegazioni);
        // Only explained questions are listed.
        QVERIFY(!tutto.contains(QStringLiteral("2. C - ")));
    }

    // The document opens in LibreOffice with its images.
    void opensInLibreOffice() {
        if (!lettori::LibreOffice())
            QFAIL("LibreOffice or pdftotext is not installed");
        CTessaro t;
        Riempi(t);
        t.Formato = 1;
        t.IncludiSpiegazioni = true;
        auto w = std::make_unique<platform::word::DocxWriter>();
        platform::word::DocxWriter* writer = w.get();
        t.SetWordApp(std::move(w));
        t.Build();
        const QString docx = m_dir.filePath(QStringLiteral("libreoffice.docx"));
        writer->SalvaCome(docx);
        QString log;
        // value(0) gives an empty string if no PDF text came back, so the check fails with the log
        // instead of indexing past the end.
        const QStringList testi = lettori::TestiPdf({docx}, m_dir.path(), {QStringLiteral("-raw")}, &log);
        QVERIFY2(testi.value(0).contains(QStringLiteral("Soluzioni commentate")), qPrintable(log));
        QVERIFY2(testi.value(0).contains(QStringLiteral("Perché alfa precede beta.")),
                 qPrintable(testi.value(0)));
    }
};

// Generates main and runs every private slot in order, once per data row.
QTEST_MAIN(tst_spiegazioni_stampa)
#include "tst_spiegazioni_stampa.moc"
