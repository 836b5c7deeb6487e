// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window with explanations, images and notes: the image between question and answers,
// its zoom window, the placeholder of an image that cannot be read, the explanation in the
// feedback box, the personal note.
#include "ProvaFinestra.h"

#include "platform/ui/CaricatoreImmagini.h"
#include "trainer/logic/storico/ModNote.h"
#include "trainer/runner/cImmagineQuesito.h"
#include "trainer/runner/frmAndamento.h"
#include "trainer/runner/frmNota.h"
#include "trainer/runner/frmZoomImmagine.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace prova;

namespace {

const QString kSpiegazione =
    QStringLiteral("Intervalli RR irregolari e nessuna onda P: fibrillazione atriale.");

// Question 1 has an explanation and a 400 x 100 image, question 2 an image that cannot be read,
// question 3 neither. The bank is read back from its file, as a draw reads it.
void PreparaConImmagini() {
    PreparaTest(3, 5);
    const QString banca = platform::InProgramFolder(kBanca);
    QDir(QFileInfo(banca).absolutePath()).mkpath(QStringLiteral("immagini"));
    QImage ecg(400, 100, QImage::Format_RGB32);
    ecg.fill(Qt::white);
    QPainter(&ecg).drawLine(0, 50, 400, 20);
    QVERIFY(ecg.save(QFileInfo(banca).absoluteDir().filePath(QStringLiteral("immagini/ecg.png"))));
    QFile rotta(QFileInfo(banca).absoluteDir().filePath(QStringLiteral("immagini/rotta.png")));
    QVERIFY(rotta.open(QIODevice::WriteOnly));
    rotta.write("non sono un PNG");
    rotta.close();
    Documento->Quesiti().Item(1)->Commento = Codifica(kSpiegazione);
    Documento->Quesiti().Item(1)->Immagini = {"ecg.png"};
    Documento->Quesiti().Item(2)->Immagini = {"rotta.png"};
    QVERIFY(Documento->SaveToFile(banca));
    auto doc = std::make_shared<cDocumento>();
    doc->LoadFromText(banca);
    Documento = doc;
    QuesitiTest = std::make_shared<cQuesiti>();
    for (const cQuesitoPtr& q : doc->Quesiti())
        QuesitiTest->AddObject(q);
}

// Answers each feedback box with a key and notes what it showed.
class RispondiEsito : public QObject {
public:
    QList<QString> spiegazioni;
    QList<int> altezze;
    int tasto = Qt::Key_Return;
    RispondiEsito() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
                if (box->property("visto").toBool())
                    return;
                box->setProperty("visto", true);
                spiegazioni.append(box->Spiegazione());
                altezze.append(box->height());
                QTest::keyClick(box, Qt::Key(tasto));
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

frmZoomImmagine* Zoom() {
    const QList<frmZoomImmagine*> z = Finestre<frmZoomImmagine>();
    return z.isEmpty() ? nullptr : z.front();
}

} // namespace

class tst_spiegazioni_finestra : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<RispondiEsito> m_esiti;

    frmMain* Avvia(QSize misura = QSize(1280, 800)) {
        platform::ui::CaricatoreImmagini::SvuotaMemoria();
        frmMain* f = frmMain::MostraNuova();
        if (f)
            f->resize(misura);
        return f;
    }

private Q_SLOTS:
    void init() {
        m_amb = std::make_unique<Ambiente>();
        m_esiti = std::make_unique<RispondiEsito>();
        PreparaConImmagini();
    }
    void cleanup() {
        for (frmZoomImmagine* z : Finestre<frmZoomImmagine>())
            delete z;
        for (frmNota* n : Finestre<frmNota>())
            delete n;
        m_esiti.reset();
        m_amb.reset();
    }

    // The image stands between the question and the answers, whole and undistorted; at every size
    // the answers keep their room, and at the smallest the image gives way.
    void imageBetweenQuestionAndAnswers_data() {
        QTest::addColumn<QSize>("misura");
        QTest::addColumn<bool>("visibile");
        QTest::newRow("large") << QSize(1280, 800) << true;
        QTest::newRow("HD") << QSize(1920, 1080) << true;
        // The window's own minimum size leaves room for a small image above the answers.
        QTest::newRow("small") << QSize(800, 560) << true;
        QTest::newRow("smallest") << QSize(200, 150) << true;
    }
    void imageBetweenQuestionAndAnswers() {
        QFETCH(QSize, misura);
        QFETCH(bool, visibile);
        frmMain* f = Avvia(misura);
        QVERIFY(f);
        f->resize(misura);
        cImmagineQuesito* im = f->ImmagineQuesito();
        QTRY_VERIFY(!im->InCaricamento());
        QCOMPARE(im->Immagine().size(), QSize(400, 100));
        QCOMPARE(im->isVisible(), visibile);
        QWidget* a = Figlio(f, QStringLiteral("picBoxRisposta0"));
        QWidget* e = Figlio(f, QStringLiteral("picBoxRisposta4"));
        if (visibile) {
            QVERIFY(im->geometry().top() > Figlio(f, QStringLiteral("lbQuesito"))->geometry().bottom());
            QVERIFY(im->geometry().bottom() < a->geometry().top());
            QVERIFY2(e->geometry().bottom() <= f->height(), "the last answer runs off the window");
            const QRect r = im->RettangoloImmagine();
            QVERIFY(im->rect().contains(r));
            QVERIFY2(qAbs(r.width() - 4 * r.height()) <= 4,
                     qPrintable(QStringLiteral("%1 x %2").arg(r.width()).arg(r.height())));
        }
        // Where the answers stand does not depend on the image when it cannot have room.
        const int sopraConImmagine = a->geometry().top();
        QTest::keyClick(f, Qt::Key_F3); // to question 3, which has none
        QTRY_COMPARE(f->Posizione(), 2);
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 3);
        QVERIFY(!im->isVisible());
        if (!visibile)
            QCOMPARE(a->geometry().top(), sopraConImmagine);
        else
            QVERIFY(a->geometry().top() < sopraConImmagine);
    }

    // Larger than its room, the image shrinks to fit it, keeping its shape, centred; smaller, it
    // keeps its own size and stays sharp.
    void imageScaledWithoutDistortion_data() {
        QTest::addColumn<QSize>("spazio");
        QTest::addColumn<QSize>("attesa");
        QTest::newRow("narrow room") << QSize(200, 200) << QSize(200, 50);
        QTest::newRow("low room") << QSize(1000, 100) << QSize(400, 100);
        QTest::newRow("both smaller") << QSize(320, 60) << QSize(240, 60);
        QTest::newRow("room to spare") << QSize(3000, 1000) << QSize(1600, 400);
    }
    void imageScaledWithoutDistortion() {
        QFETCH(QSize, spazio);
        QFETCH(QSize, attesa);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage grande(1600, 400, QImage::Format_RGB32);
        grande.fill(Qt::darkGreen);
        QVERIFY(grande.save(dir.filePath(QStringLiteral("grande.png"))));
        cImmagineQuesito im;
        im.resize(spazio);
        im.Mostra(dir.filePath(QStringLiteral("grande.png")), QStringLiteral("grande.png"));
        QTRY_VERIFY(!im.InCaricamento());
        QCOMPARE(im.Immagine().size(), QSize(1600, 400));
        const QRect r = im.RettangoloImmagine();
        QCOMPARE(r.size(), attesa);
        QCOMPARE(r.center(), QRect(QPoint(), spazio).center());
    }

    void unreadableImageShowsPlaceholder() {
        frmMain* f = Avvia();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 2);
        cImmagineQuesito* im = f->ImmagineQuesito();
        QTRY_VERIFY(!im->InCaricamento());
        QVERIFY(im->Immagine().isNull());
        QVERIFY2(im->Segnaposto().startsWith(QStringLiteral("Immagine non disponibile: rotta.png")),
                 qPrintable(im->Segnaposto()));
        QVERIFY(im->isVisible());
        // Nothing to enlarge, and the window goes on.
        QTest::keyClick(f, Qt::Key_I);
        QVERIFY(!Zoom());
        QTest::keyClick(f, Qt::Key_A);
        QCOMPARE(QuesitiTest->Item(2)->RispostaData, 1);
    }

    // I (or a click) opens the zoom: fit, 100 %, + and -, the wheel, a drag, Esc.
    void zoomKeys_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<double>("fattore"); // scale after the key / scale fitted; 0: 100 %
        QTest::addColumn<bool>("adattata");
        QTest::newRow("plus") << int(Qt::Key_Plus) << 1.25 << false;
        QTest::newRow("equals as plus") << int(Qt::Key_Equal) << 1.25 << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << 0.8 << false;
        QTest::newRow("one: 100 %") << int(Qt::Key_1) << 0.0 << false;
        QTest::newRow("zero: fit") << int(Qt::Key_0) << 1.0 << true;
    }
    void zoomKeys() {
        QFETCH(int, tasto);
        QFETCH(double, fattore);
        QFETCH(bool, adattata);
        frmMain* f = Avvia();
        QVERIFY(f);
        QTRY_VERIFY(!f->ImmagineQuesito()->InCaricamento());
        QTest::keyClick(f, Qt::Key_I);
        frmZoomImmagine* z = Zoom();
        QVERIFY(z);
        z->resize(900, 600);
        QVERIFY(QTest::qWaitForWindowExposed(z));
        QVERIFY(z->Adattata());
        const double adatta = z->Scala();
        QTest::keyClick(z, Qt::Key_Plus); // away from the fit first
        QTest::keyClick(z, Qt::Key(tasto));
        const double attesa = fattore == 0.0 ? 1.0 : adattata ? adatta : adatta * 1.25 * fattore;
        QVERIFY2(qAbs(z->Scala() - attesa) < 1e-9,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(z->Scala()).arg(attesa)));
        QCOMPARE(z->Adattata(), adattata);
        // Esc closes the zoom and only the zoom.
        QTest::keyClick(z, Qt::Key_Escape);
        QTRY_VERIFY(!Zoom() || !Zoom()->isVisible());
        QCOMPARE(f->Posizione(), 1);
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, 0);
    }

    void zoomWheelAndDrag() {
        frmMain* f = Avvia();
        QVERIFY(f);
        QTRY_VERIFY(!f->ImmagineQuesito()->InCaricamento());
        QTest::mouseClick(f->ImmagineQuesito(), Qt::LeftButton, {}, f->ImmagineQuesito()->rect().center());
        frmZoomImmagine* z = Zoom();
        QVERIFY(z);
        z->resize(900, 600);
        QWidget* vista = Figlio(z, QStringLiteral("picVista"));
        QVERIFY(QTest::qWaitForWindowExposed(z));
        const double prima = z->Scala();
        // Two notches up around a point: the point of the image under it stays there.
        const QPointF punto(vista->width() / 3.0, vista->height() / 2.0);
        const QPointF inImmagine = (punto - z->Origine()) / z->Scala();
        QWheelEvent rotella(punto, vista->mapToGlobal(punto), QPoint(), QPoint(0, 240), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vista, &rotella);
        QVERIFY(qAbs(z->Scala() - prima * 1.25 * 1.25) < 1e-9);
        const QPointF ancora = (punto - z->Origine()) / z->Scala();
        QVERIFY(qAbs(ancora.x() - inImmagine.x()) < 1e-6 && qAbs(ancora.y() - inImmagine.y()) < 1e-6);
        // Enlarged past the view, a drag to the left moves the image to the left.
        const QPointF origine = z->Origine();
        QTest::mousePress(vista, Qt::LeftButton, {}, QPoint(400, 300));
        QMouseEvent muovi(QEvent::MouseMove, QPointF(300, 300), vista->mapToGlobal(QPointF(300, 300)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vista, &muovi);
        QTest::mouseRelease(vista, Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY2(z->Origine().x() < origine.x(),
                 qPrintable(QStringLiteral("%1 -> %2").arg(origine.x()).arg(z->Origine().x())));
    }

    // The explanation stands in the feedback box, which grows for it; Enter and Esc still close it.
    void explanationInFeedback_data() {
        QTest::addColumn<int>("tasto");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void explanationInFeedback() {
        QFETCH(int, tasto);
        m_esiti->tasto = tasto;
        frmMain* f = Avvia();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_A); // question 1: an explanation
        QTRY_COMPARE(f->Posizione(), 2);
        QTest::keyClick(f, Qt::Key_A); // question 2: none
        QTRY_COMPARE(f->Posizione(), 3);
        QCOMPARE(m_esiti->spiegazioni, (QList<QString>{kSpiegazione, QString()}));
        QVERIFY(m_esiti->altezze[0] > m_esiti->altezze[1]);
    }

    // A very long explanation wraps and scrolls: the box never grows past the screen.
    void longExplanationScrolls() {
        frmMessage box(nullptr, 1, 2,
                       QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), kSpiegazione + ' '));
        QScrollArea* scorri = Figlio<QScrollArea>(&box, QStringLiteral("scrSpiegazione"));
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(box.height() < schermo.height());
        QVERIFY(scorri->widget()->sizeHint().height() > scorri->viewport()->height() ||
                scorri->widget()->heightForWidth(scorri->viewport()->width()) > scorri->viewport()->height());
        QVERIFY(Figlio<QLabel>(&box, QStringLiteral("lbSpiegazione"))->wordWrap());
    }

    // The review's entry of a question shows its image, explanation and note below the answers;
    // one without them shows none of those lines.
    void reviewEntry() {
        cVoceRevisione v;
        v.Posizione = 1;
        v.Domanda = QStringLiteral("Quale ritmo?");
        v.Risposte = {QStringLiteral("FA"), QStringLiteral("Flutter")};
        v.Data = 2;
        v.Corretta = 1;
        const QString nuda = frmRevisione::TestoVoce(v);
        v.NomeImmagine = QStringLiteral("ecg.png");
        v.Spiegazione = kSpiegazione;
        v.Nota = QStringLiteral("Rivedere");
        const QString piena = frmRevisione::TestoVoce(v);
        QCOMPARE(piena,
                 nuda + QStringLiteral("\nImmagine: ecg.png (doppio clic per ingrandire)\nSpiegazione: ") +
                     kSpiegazione + QStringLiteral("\nNota: Rivedere"));
    }

    // N opens the note; saved, it stands beside the question and in the history, and a question
    // without one shows none.
    void personalNote() {
        frmMain* f = Avvia();
        QVERIFY(f);
        QCOMPARE(f->NotaMostrata(), QString());
        QTest::keyClick(f, Qt::Key_N);
        QList<frmNota*> note = Finestre<frmNota>();
        QCOMPARE(note.size(), 1);
        note[0]->SetTesto(QStringLiteral("Confondo FA e flutter."));
        Figlio<QPushButton>(note[0], QStringLiteral("cmdSalvaNota"))->click();
        QCOMPARE(f->NotaMostrata(), QStringLiteral("Confondo FA e flutter."));
        QCOMPARE(ModNote::NotaDi(*QuesitiTest->Item(1)), QStringLiteral("Confondo FA e flutter."));
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 2);
        QCOMPARE(f->NotaMostrata(), QString());
        // The button does the same; an empty note removes it.
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 3);
        QTest::keyClick(f, Qt::Key_F3);
        QTRY_COMPARE(f->Posizione(), 1);
        QCOMPARE(f->NotaMostrata(), QStringLiteral("Confondo FA e flutter."));
        Figlio<QPushButton>(f, QStringLiteral("cmdNota"))->click();
        note = Finestre<frmNota>();
        QVERIFY(!note.isEmpty());
        frmNota* nota = note.back();
        QCOMPARE(nota->Testo(), QStringLiteral("Confondo FA e flutter."));
        nota->SetTesto(QString());
        Figlio<QPushButton>(nota, QStringLiteral("cmdSalvaNota"))->click();
        QCOMPARE(f->NotaMostrata(), QString());
        QCOMPARE(ModNote::NotaDi(*QuesitiTest->Item(1)), QString());
    }
};

QTEST_MAIN(tst_spiegazioni_finestra)
#include "tst_spiegazioni_finestra.moc"
