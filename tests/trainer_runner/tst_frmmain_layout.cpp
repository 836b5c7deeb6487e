// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test window's layout for the window and screen size, the font sizes, the hover animation
// under a real cursor position, and the sample bank's longest texts shown without clipping.
#include "Accessibile.h"
#include "Contrasto.h"
#include "ProvaFinestra.h"
#include "TestiInteri.h"

#include <QCursor>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QScreen>

using namespace prova;
namespace geo = platform::geo;

namespace {

// Qt Test suite that opens the main test window at chosen window and screen sizes and checks its
// layout in twips, its font point sizes, the hover colours driven by the real cursor, and the
// colours, placement, accessible texts, contrast and unclipped texts while the feedback box is
// modal. Each test function gets a fresh Ambiente and ChiudiEsiti from init, builds a test with
// PreparaTest, then opens the window through Apri. Tests that look inside the feedback box release
// m_chiudi and start a short QTimer probe; the probe runs while the key press keeps the modal
// frmMessage open, records what it needs, and accepts the box. Colours are compared through
// Sfondo; kBoxCorretta has the same RGB as kBoxEvidenziata.
const QColor kBoxNormale(255, 224, 192), kBoxEvidenziata(160, 255, 160), kBoxScelta(192, 255, 255);
const QColor kBoxCorretta(160, 255, 160);
const QColor kStrisciaScelta(96, 255, 255), kLetteraScelta(255, 0, 0);

// Looks up answer box i (0 to 4, A to E) by its object name; the geometry checks read its position
// relative to its parent.
QWidget* Box(const frmMain* f, int i) {
    return Figlio(f, QStringLiteral("picBoxRisposta%1").arg(i));
}
// Looks up the text label of answer i, the label whose font size and fit the tests measure.
QLabel* Risposta(const frmMain* f, int i) {
    return Figlio<QLabel>(f, QStringLiteral("lbRisposta%1").arg(i));
}

// Shown at a plain size, so that the layout does not depend on the offscreen screen.
frmMain* Apri(int larghezza, int altezza) {
    // MostraNuova may give no window; callers pass the result to QVERIFY before using it.
    frmMain* f = frmMain::MostraNuova();
    if (!f)
        return nullptr;
    // showNormal comes before resize so that the requested size is the one the window is laid out
    // at.
    f->showNormal();
    f->resize(larghezza, altezza);
    return f;
}

} // namespace

// Each private slot is one Qt Test function; the *_data slots supply rows that QFETCH reads back
// in the function of the same name.
class tst_frmmain_layout : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    // Created fresh in init before each test function and released in cleanup ahead of m_amb, the
    // reverse of creation order.
    std::unique_ptr<ChiudiEsiti> m_chiudi;

private Q_SLOTS:
    void init() {
        m_amb = std::make_unique<Ambiente>();
        m_chiudi = std::make_unique<ChiudiEsiti>();
    }
    void cleanup() {
        m_chiudi.reset();
        m_amb.reset();
    }

    // The checks that no text is cut off measure with known faces: the test run's own font set
    // (tests/common/fonts.conf.in) holds only the installed faces and answers every face the
    // windows ask for the same way on every machine.
    void caratteriFissati_data() {
        // "chiesto" is the family a window asks for, "dato" the family QFontInfo reports it is
        // drawn with.
        QTest::addColumn<QString>("chiesto");
        QTest::addColumn<QString>("dato");
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "DejaVu Sans";
        QTest::newRow("Arial Black") << "Arial Black"
                                     << "DejaVu Sans";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "DejaVu Sans";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        // A family no one has installed must still fall back to the same face on every machine.
        QTest::newRow("a face nobody has") << "Nessun Carattere"
                                           << "DejaVu Sans";
    }
    void caratteriFissati() {
        QFETCH(QString, chiesto);
        QFETCH(QString, dato);
        // Outside ctest FONTCONFIG_FILE is not pointed at the pinned configuration, and the face
        // checks would depend on the host.
        QVERIFY2(qEnvironmentVariable("FONTCONFIG_FILE").endsWith(QLatin1String("fonts.conf")),
                 "run through ctest, which pins the fonts");
        const QStringList installate{"DejaVu Sans",     "DejaVu Sans Mono", "DejaVu Serif",
                                     "Liberation Mono", "Liberation Sans",  "Liberation Serif"};
        // Every face Qt offers (its generic names among them) is drawn with an installed one.
        for (const QString& famiglia : QFontDatabase::families())
            QVERIFY2(installate.contains(QFontInfo(QFont(famiglia)).family()), qPrintable(famiglia));
        // Only after every family is known to resolve to an installed face is the exact mapping of
        // the requested one compared.
        QCOMPARE(QFontInfo(QFont(chiesto)).family(), dato);
    }

    void disposizione_data() {
        QTest::addColumn<int>("altezzaSchermo");
        QTest::addColumn<int>("numRisposte");
        QTest::addColumn<int>("sinistra");
        QTest::addColumn<int>("margine");
        QTest::addColumn<int>("altezzaQuesito");
        // The two twips columns sinistra and margine are the box's left edge and its right gap
        // from the window edge.
        QTest::addColumn<double>("altezzaBox"); // twips
        // px4 is four pixels expressed in twips, so rows with five answers shrink each box by four
        // pixels plus 60 twips (normal screen) or 300 twips (small screen).
        const double px4 = 4 * geo::TwipsPerPixelY();
        QTest::newRow("normal screen, 4 answers") << 900 << 4 << 2700 << 600 << 2100 << 1335.0;
        QTest::newRow("normal screen, 5 answers") << 900 << 5 << 2700 << 600 << 2100 << 1335 - px4 - 60;
        QTest::newRow("small screen, 4 answers") << 700 << 4 << 2200 << 210 << 1600 << 1335.0;
        QTest::newRow("small screen, 5 answers") << 700 << 5 << 2200 << 210 << 1600 << 1335 - px4 - 300;
        // 749 and 750 bracket the small-screen limit, matching the SchermoPiccolo check below:
        // heights under 750 are small.
        QTest::newRow("749 pixels is small") << 749 << 5 << 2200 << 210 << 1600 << 1335 - px4 - 300;
        QTest::newRow("750 pixels is not") << 750 << 5 << 2700 << 600 << 2100 << 1335 - px4 - 60;
    }
    void disposizione() {
        QFETCH(int, altezzaSchermo);
        QFETCH(int, numRisposte);
        QFETCH(int, sinistra);
        QFETCH(int, margine);
        QFETCH(int, altezzaQuesito);
        QFETCH(double, altezzaBox);
        // The simulated screen height must be set before the window is built, since the layout
        // reads it when opening.
        geo::test::SetAltezzaSchermo(altezzaSchermo);
        QCOMPARE(SchermoPiccolo(), altezzaSchermo < 750);
        PreparaTest(2, numRisposte);
        frmMain* f = Apri(1280, 800);
        QVERIFY(f);
        const int larghezza = f->width();
        auto* quesito = Figlio<QLabel>(f, QStringLiteral("lbQuesito"));
        QCOMPARE(quesito->geometry(),
                 geo::TwipsRect(2400, 690, geo::PxToTwipsX(larghezza) - 2700, altezzaQuesito));
        // The box height is compared in whole pixels after rounding the twips value, as the layout
        // is expected to do.
        const int h = geo::TwipsToPxY(std::round(altezzaBox));
        for (int i = 0; i < 5; ++i) {
            const QRect r = Box(f, i)->geometry();
            QCOMPARE(r.left(), geo::TwipsToPxX(sinistra));
            // The right gap may differ by one pixel, since twips-to-pixel rounding of the left
            // edge and of the width can each lose part of a pixel.
            QVERIFY2(qAbs(larghezza - (r.left() + r.width()) - geo::TwipsToPxX(margine)) <= 1,
                     qPrintable(QStringLiteral("box %1 ends at %2 of %3")
                                    .arg(i)
                                    .arg(r.left() + r.width())
                                    .arg(larghezza)));
            QCOMPARE(r.height(), h);
            // Boxes stack from the question's bottom plus 60 twips, one box height plus 30 twips
            // apart; e.g. normal screen, 4 answers, box 2: 690 + 2100 + 60 + (1335 + 30) * 2 =
            // 5580 twips.
            const double topTw = 690 + altezzaQuesito + 60 + (std::round(altezzaBox) + 30) * i;
            QVERIFY2(qAbs(r.top() - geo::TwipsToPxY(topTw)) <= 1,
                     qPrintable(QStringLiteral("box %1 at %2, expected %3")
                                    .arg(i)
                                    .arg(r.top())
                                    .arg(geo::TwipsToPxY(topTw))));
            // The answer text fills the box beside the strip.
            const QRect t = Risposta(f, i)->geometry();
            // The text label is a child of its box, so 720 twips and the 90-twips right gap are
            // measured from the box's own left edge.
            QCOMPARE(t.left(), geo::TwipsToPxX(720));
            // right() is inclusive, hence the + 1 to get the exclusive right edge that is compared
            // with the box width less 90 twips.
            QVERIFY(qAbs(t.right() + 1 - (r.width() - geo::TwipsToPxX(90))) <= 1);
            auto* letter = Figlio<QLabel>(f, QStringLiteral("lbLetter%1").arg(i));
            // The answer letter sits at the box top on a small screen and 120 twips down
            // otherwise.
            QCOMPARE(letter->y(), altezzaSchermo < 750 ? 0 : geo::TwipsToPxY(120));
        }
        // With the rows above box 3 always shows; box 4 is hidden only when the test has four
        // answers.
        QCOMPARE(Box(f, 3)->isHidden(), numRisposte < 4);
        QCOMPARE(Box(f, 4)->isHidden(), numRisposte < 5);
        // The side panel runs down the window; the wrong-answer panel lies over it.
        QCOMPARE(Figlio(f, QStringLiteral("picSide"))->geometry(),
                 geo::TwipsRect(300, 0, 1800, geo::PxToTwipsY(f->height())));
        // The wrong-answer panel keeps a fixed rectangle whatever the window height, while picSide
        // stretches to the full height.
        QCOMPARE(Figlio(f, QStringLiteral("picErrata"))->geometry(), geo::TwipsRect(300, 5000, 1800, 1605));
        QCOMPARE(Figlio(f, QStringLiteral("picTop"))->geometry(),
                 geo::TwipsRect(0, 30, geo::PxToTwipsX(larghezza), 435));
    }

    void finestraTroppoPiccola() {
        PreparaTest(2, 5);
        frmMain* f = Apri(1280, 800);
        QVERIFY(f);
        // Box width at 1280x800, kept to compare after the impossible resize.
        const int larghezzaBox = Box(f, 0)->width();
        // The minimum size is too small to lay the boxes out, so the layout must keep the previous
        // geometry.
        f->resize(f->minimumSize());
        // Sizes that cannot be keep the previous ones; nothing is shown.
        QCOMPARE(Box(f, 0)->width(), larghezzaBox);
        // No message is raised for a size the layout cannot use.
        QVERIFY(platform::ui::test::Messaggi().isEmpty());
        f->resize(1024, 700);
        // A usable size lays out again: the box spans the window less the 2700-twips left edge and
        // the 600-twips right gap.
        QCOMPARE(Box(f, 0)->width(), 1024 - geo::TwipsToPxX(2700) - geo::TwipsToPxX(600));
    }

    void intestazioneLunga() {
        PreparaTest(2, 4);
        // A nine-digit number widens the number label, pushing the labels after it along the
        // header.
        QuesitiTest->Item(1)->IDGazzetta = 123456789;
        frmMain* f = Apri(1024, 768);
        QVERIFY(f);
        const QRect numero = Figlio(f, QStringLiteral("lbNumero"))->geometry();
        const QRect diff = Figlio(f, QStringLiteral("lbDifficolta"))->geometry();
        const QRect conta = Figlio(f, QStringLiteral("lbContaRisposte"))->geometry();
        // Each label must end strictly before the next one begins.
        QVERIFY2(numero.right() < diff.left() && diff.right() < conta.left(),
                 qPrintable(QStringLiteral("header %1-%2, %3-%4, %5")
                                .arg(numero.left())
                                .arg(numero.right())
                                .arg(diff.left())
                                .arg(diff.right())
                                .arg(conta.left())));
        // Never left of their designed places.
        QVERIFY(diff.left() >= geo::TwipsToPxX(6840));
        QVERIFY(conta.left() >= geo::TwipsToPxX(7590));
    }

    void dimensioniCaratteri_data() {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("lunghezza");         // question text length
        QTest::addColumn<int>("lunghezzaRisposta"); // length of answer C
        QTest::addColumn<int>("puntiQuesito");
        QTest::addColumn<int>("puntiRisposte");
        // Columns read: window width, question length, length of answer C, expected question and
        // answer points; e.g. 1280 wide with 40 chars gives 12 and 11, 1000 wide gives 10 and 10.
        QTest::newRow("wide, short") << 1280 << 40 << 20 << 12 << 11;
        QTest::newRow("narrow, short") << 1000 << 40 << 20 << 10 << 10;
        // At 1100 pixels the question already drops to the narrow size while the answers keep 11
        // points.
        QTest::newRow("1100 is narrow for the question") << 1100 << 40 << 20 << 10 << 11;
        QTest::newRow("301 chars") << 1280 << 301 << 20 << 11 << 11;
        QTest::newRow("501 chars") << 1280 << 501 << 20 << 10 << 11;
        QTest::newRow("721 chars") << 1280 << 721 << 20 << 9 << 11;
        // Long text and a narrow window both lower the question size, giving 8 points here.
        QTest::newRow("narrow, 721 chars stops at 8") << 1000 << 721 << 20 << 8 << 10;
        // A single 201-char answer lowers every answer's size, from 11 to 9 when wide and from 10
        // to 8 when narrow.
        QTest::newRow("one long answer, wide") << 1280 << 40 << 201 << 12 << 9;
        QTest::newRow("one long answer, narrow") << 1000 << 40 << 201 << 10 << 8;
    }
    void dimensioniCaratteri() {
        QFETCH(int, larghezza);
        QFETCH(int, lunghezza);
        QFETCH(int, lunghezzaRisposta);
        QFETCH(int, puntiQuesito);
        QFETCH(int, puntiRisposte);
        PreparaTest(2, 4);
        // A question of only 'q' characters of the chosen length; its length, not its content,
        // drives the font size.
        QuesitiTest->Item(1)->Descrizione = Codifica(QString(lunghezza, QLatin1Char('q')));
        QuesitiTest->Item(1)->SetRisposta(3, Codifica(QString(lunghezzaRisposta, QLatin1Char('r'))));
        frmMain* f = Apri(larghezza, 800);
        QVERIFY(f);
        QCOMPARE(Figlio<QLabel>(f, QStringLiteral("lbQuesito"))->font().pointSize(), puntiQuesito);
        // All the answers of one question share one size.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Risposta(f, i)->font().pointSize(), puntiRisposte);
        // Size choice must not drop the bold weight of the question label.
        QVERIFY(Figlio<QLabel>(f, QStringLiteral("lbQuesito"))->font().bold());
    }

    void animazioneAlPassaggio() {
        PreparaTest(2, 5);
        frmMain* f = Apri(1280, 800);
        QVERIFY(f);
        // The hover animation works from the on-screen window, so it must be exposed before the
        // cursor is moved.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->AnimazioneAttiva());
        // The cursor on box B, through Qt's own screen-to-window mapping.
        QCursor::setPos(Box(f, 1)->mapToGlobal(QPoint(30, 10)));
        // If the cursor did not land where asked, the platform ignores setPos and the hover part
        // cannot run here.
        if (QCursor::pos() != Box(f, 1)->mapToGlobal(QPoint(30, 10)))
            QSKIP("this platform cannot place the cursor");
        // QTRY_COMPARE waits for the animation's next tick to pick up the new cursor position.
        QTRY_COMPARE(Sfondo(Box(f, 1)), kBoxEvidenziata);
        // The strip beside box B turns pure green together with the box.
        QCOMPARE(Sfondo(Figlio(f, QStringLiteral("picRispSide1"))), QColor(0, 255, 0));
        for (int i : {0, 2, 3, 4})
            QCOMPARE(Sfondo(Box(f, i)), kBoxNormale);
        // A still mouse writes no colour at all, tick after tick.
        const qint64 scritture = f->ScrittureColore();
        for (int tick = 0; tick < 5; ++tick) {
            f->TickUI();
            QCOMPARE(f->ScrittureColore(), scritture);
        }
        QCOMPARE(Sfondo(Box(f, 1)), kBoxEvidenziata);
        // The very edges of a box count as inside.
        f->AnimaHover(Box(f, 2)->geometry().topLeft());
        QCOMPARE(Sfondo(Box(f, 2)), kBoxEvidenziata);
        QCOMPARE(Sfondo(Box(f, 1)), kBoxNormale);
        // A point outside every box resets all five to the normal colour.
        f->AnimaHover(QPoint(0, 0));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Sfondo(Box(f, i)), kBoxNormale);

        // The cursor on the reveal button: the correct answer (B) in the chosen colours.
        auto* rivela = Figlio<QPushButton>(f, QStringLiteral("cmdRispostaCorretta"));
        QCursor::setPos(rivela->mapToGlobal(QPoint(5, 5)));
        // With the cursor on the reveal button, the correct box B takes the chosen colour, its
        // strip the chosen strip colour, and its letter turns red.
        QTRY_COMPARE(Sfondo(Box(f, 1)), kBoxScelta);
        QCOMPARE(Sfondo(Figlio(f, QStringLiteral("picRispSide1"))), kStrisciaScelta);
        QCOMPARE(Figlio(f, QStringLiteral("lbLetter1"))->palette().color(QPalette::WindowText),
                 kLetteraScelta);
        QCOMPARE(Sfondo(Box(f, 0)), kBoxNormale);
        // Off the button: back to rest at the next tick.
        QCursor::setPos(f->mapToGlobal(QPoint(f->width() - 2, f->height() - 2)));
        QTRY_COMPARE(Sfondo(Box(f, 1)), kBoxNormale);
    }

    void ridimensionareCopiaIlColoreDelBoxA() {
        PreparaTest(2, 4);
        frmMain* f = Apri(1280, 800);
        QVERIFY(f);
        // Hovers A directly through AnimaHover, without the real cursor.
        f->AnimaHover(Box(f, 0)->geometry().center());
        QCOMPARE(Sfondo(Box(f, 0)), kBoxEvidenziata);
        // After the resize every visible box, A to D, carries box A's highlighted colour.
        f->resize(1200, 780);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Sfondo(Box(f, i)), kBoxEvidenziata);
        // The next hover pass sets B to D back to normal, so the copied colour lasts only until
        // then.
        f->AnimaHover(Box(f, 0)->geometry().center());
        for (int i = 1; i < 4; ++i)
            QCOMPARE(Sfondo(Box(f, i)), kBoxNormale);
    }

    // While the feedback box is open the chosen box, and after a wrong answer the right one, are
    // marked; the animation waits; the box covers no control and no answer and shows its title.
    void esitoColoriEPosto_data() {
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("altezza");
        QTest::addColumn<int>("altezzaSchermo");
        // Question 1 has its right answer in B.
        QTest::newRow("wrong, 1280x800") << int(Qt::Key_C) << 1280 << 800 << 900;
        QTest::newRow("right, 1280x800") << int(Qt::Key_B) << 1280 << 800 << 900;
        // 1366x768 on a 768-pixel screen: at or above the 750 limit, so the normal layout, at a
        // shorter window.
        QTest::newRow("wrong, 1366x768") << int(Qt::Key_E) << 1366 << 768 << 768;
        QTest::newRow("wrong, 1024x700 small screen") << int(Qt::Key_A) << 1024 << 700 << 700;
    }
    void esitoColoriEPosto() {
        QFETCH(int, tasto);
        QFETCH(int, larghezza);
        QFETCH(int, altezza);
        QFETCH(int, altezzaSchermo);
        geo::test::SetAltezzaSchermo(altezzaSchermo);
        PreparaTest(2, 5);
        frmMain* f = Apri(larghezza, altezza);
        QVERIFY(f);
        // The key code minus Key_A gives the answer index; e.g. Key_C gives 2, box C.
        const int scelta = tasto - Qt::Key_A;
        // RispostaCorretta is 1-based, so B (2) becomes index 1; the check below pins that
        // assumption for every row.
        const int corretta = QuesitiTest->Item(1)->RispostaCorretta - 1;
        QCOMPARE(corretta, 1);
        QList<QColor> sfondi;
        QStringList coperti;
        QRect posto;
        int larghezzaTitolo = 0;
        bool animazione = true;
        // Looks at the window while the feedback box is open, then answers the box itself.
        m_chiudi.reset();
        QTimer sonda;
        sonda.setInterval(5);
        connect(&sonda, &QTimer::timeout, this, [&] {
            // The probe acts only when a frmMessage is the active modal widget; other ticks do
            // nothing.
            if (auto* box = qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
                for (int i = 0; i < 5; ++i)
                    sfondi << Sfondo(Box(f, i));
                posto = box->frameGeometry();
                for (QWidget* w : f->findChildren<QWidget*>()) {
                    // Only push buttons and answer boxes count as covered; labels and panels may
                    // lie under the box.
                    const bool controllo = qobject_cast<QPushButton*>(w) ||
                                           w->objectName().startsWith(QStringLiteral("picBoxRisposta"));
                    // Each widget's rectangle is mapped to global coordinates so it can be
                    // compared with the box's frame geometry.
                    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
                    if (controllo && w->window() == f && w->isVisible() && r.intersects(posto))
                        coperti << QStringLiteral("%1 (%2,%3 %4x%5 under %6,%7 %8x%9)")
                                       .arg(w->objectName())
                                       .arg(r.x())
                                       .arg(r.y())
                                       .arg(r.width())
                                       .arg(r.height())
                                       .arg(posto.x())
                                       .arg(posto.y())
                                       .arg(posto.width())
                                       .arg(posto.height());
                }
                QFont grassetto = QApplication::font();
                grassetto.setBold(true);
                // The title width is measured in the bold application font, the width the title
                // check below is based on.
                larghezzaTitolo = QFontMetrics(grassetto).horizontalAdvance(box->windowTitle());
                animazione = f->AnimazioneAttiva();
                // Accepting the box lets the key press return, so the results are read after
                // keyClick.
                box->accept();
            }
        });
        sonda.start();
        QTest::keyClick(f, Qt::Key(tasto));
        // Five colours mean the probe met the box exactly once; a second pass would have added
        // five more.
        QCOMPARE(sfondi.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // The chosen box is tested first, so on a right answer (B chosen and correct) it shows
            // kBoxScelta rather than kBoxCorretta.
            const QColor atteso = i == scelta ? kBoxScelta : i == corretta ? kBoxCorretta : kBoxNormale;
            QCOMPARE(sfondi[i], atteso);
        }
        QVERIFY2(coperti.isEmpty(), qPrintable(coperti.join(QLatin1Char(' '))));
        // The title and the close button beside it.
        QVERIFY2(posto.width() >= larghezzaTitolo + 2 * QFontMetrics(QApplication::font()).height(),
                 qPrintable(QStringLiteral("%1 for a title of %2").arg(posto.width()).arg(larghezzaTitolo)));
        QVERIFY(!animazione);
        // Once the box is closed the animation runs again and every box is back to normal for the
        // next question.
        QVERIFY(f->AnimazioneAttiva()); // running again on the next question
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Sfondo(Box(f, i)), kBoxNormale);
    }

    // A screen reader finds the question, each answer by its letter with its text, every command
    // with what it does, and in the feedback box the result of the answer.
    void accessibile() {
        PreparaTest(2, 5);
        frmMain* f = Apri(1280, 800);
        QVERIFY(f);
        int visitati = 0;
        // ControlliSenzaNome lists the controls lacking accessible texts and counts in visitati
        // the controls it looked at.
        QStringList mancanti = ControlliSenzaNome(f, &visitati);
        QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QLatin1Char('\n'))));
        QCOMPARE(visitati, 5); // the five commands of the side panel, "N - Nota" among them
        // The window's widgets are expected to have an accessible interface; a null one would
        // crash here rather than fail.
        const auto testo = [](QWidget* w, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(w)->text(t);
        };
        QCOMPARE(testo(Figlio(f, QStringLiteral("lbQuesito")), QAccessible::Description),
                 QStringLiteral("Domanda 1"));
        for (int i = 0; i < 5; ++i) {
            // Names run A to E from the index, e.g. i = 2 gives "Risposta C"; descriptions give
            // question and answer numbers, e.g. "Risposta 1-3".
            QCOMPARE(testo(Box(f, i), QAccessible::Name), QStringLiteral("Risposta %1").arg(QChar(u'A' + i)));
            QCOMPARE(testo(Box(f, i), QAccessible::Description), QStringLiteral("Risposta 1-%1").arg(i + 1));
        }
        QString esito;
        m_chiudi.reset();
        QTimer sonda;
        sonda.setInterval(5);
        connect(&sonda, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
                esito = testo(box, QAccessible::Description);
                // The feedback box's own controls join the same list of missing names.
                mancanti += ControlliSenzaNome(box);
                box->accept();
            }
        });
        sonda.start();
        QTest::keyClick(f, Qt::Key_A); // wrong: B is right
        // The box's description states the result and names the correct letter, B for question 1.
        QCOMPARE(esito, QStringLiteral("Risposta errata! La risposta corretta è la 'B'"));
        QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(QLatin1Char('\n'))));
        // The next question's texts reach the reader too.
        QCOMPARE(testo(Box(f, 0), QAccessible::Description), QStringLiteral("Risposta 2-1"));
    }

    // Every text and letter of the test window reads at 4.5:1 (3:1 the large letters) in each
    // state of its boxes and panels; the brand mark is a decoration.
    void contrasto_data() {
        QTest::addColumn<QString>("stato");
        // The empty state contrasts the window as first shown, with no action taken.
        QTest::newRow("question shown") << "";
        QTest::newRow("marked wrong") << "marcata";
        QTest::newRow("mouse over B") << "hover";
        QTest::newRow("answer being shown, wrong") << "esito";
    }
    void contrasto() {
        QFETCH(QString, stato);
        // Three questions, so the window still has a question to move to after the answer in the
        // "esito" row.
        PreparaTest(3, 5);
        QuesitiTest->Item(1)->Difficolta = 2; // "media", the palest of the three
        TestSettings.Minuti = 5;
        frmMain* f = Apri(1280, 800);
        QVERIFY(f);
        // The brand mark is kept out of the measurement as a decoration.
        const QStringList esclusi{QStringLiteral("lbMarchio")};
        QStringList deboli;
        int misurati = 0;
        if (stato == QLatin1String("marcata")) {
            // Marking the question for repetition fills lbDaRipetere, adding its red text to the
            // measurement.
            Figlio<QPushButton>(f, QStringLiteral("cmdAddRipetere"))->click();
            QVERIFY(!Testo(f, "lbDaRipetere").isEmpty());
        } else if (stato == QLatin1String("hover")) {
            f->AnimaHover(Box(f, 1)->geometry().center());
            QCOMPARE(Sfondo(Box(f, 1)), kBoxEvidenziata);
        }
        if (stato == QLatin1String("esito")) {
            m_chiudi.reset();
            QTimer sonda;
            sonda.setInterval(5);
            connect(&sonda, &QTimer::timeout, this, [&] {
                if (auto* box = qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
                    // In the feedback state the window is measured behind the open box, then the
                    // box itself, both into the same lists.
                    deboli = ContrastiInsufficienti(f, esclusi, &misurati);
                    deboli += ContrastiInsufficienti(box, {}, &misurati);
                    box->accept();
                }
            });
            sonda.start();
            QTest::keyClick(f, Qt::Key_A); // wrong: B is right
        } else {
            deboli = ContrastiInsufficienti(f, esclusi, &misurati);
        }
        QVERIFY2(deboli.isEmpty(), qPrintable(deboli.join(QLatin1Char('\n'))));
        // At least 15 measured texts guards against a pass in which too few labels were reached.
        QVERIFY2(misurati >= 15, qPrintable(QString::number(misurati)));
    }

    // Every text of the test window, with the countdown and the wrong-answer panel in both states,
    // and of the feedback box after a wrong answer, fits its box.
    void testiInteri_data() {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("altezza");
        QTest::addColumn<int>("altezzaSchermo");
        QTest::newRow("1280x800") << 1280 << 800 << 900;
        QTest::newRow("1024x700 small screen") << 1024 << 700 << 700;
    }
    void testiInteri() {
        QFETCH(int, larghezza);
        QFETCH(int, altezza);
        QFETCH(int, altezzaSchermo);
        geo::test::SetAltezzaSchermo(altezzaSchermo);
        PreparaTest(3, 5);
        // A one-minute limit: one tick of the countdown gives a fixed, known text to fit.
        TestSettings.Ore = 0;
        TestSettings.Minuti = 1;
        frmMain* f = Apri(larghezza, altezza);
        QVERIFY(f);
        f->TickCountDown(); // "00:00:59"
        QCOMPARE(f->TestoTempo(), QStringLiteral("00:00:59"));
        const QStringList esclusi;
        // 15 is the count of texts expected to be checked; marking the question raises it to 16
        // with the red line.
        VERIFICA_TESTI_INTERI(f, 15, true, esclusi);
        Figlio<QPushButton>(f, QStringLiteral("cmdAddRipetere"))->click(); // marked: the red line shows
        QVERIFY(!Testo(f, "lbDaRipetere").isEmpty());
        VERIFICA_TESTI_INTERI(f, 16, true, esclusi);

        m_chiudi.reset();
        QStringList tagliati;
        int controllati = 0;
        QTimer sonda;
        // A 1 ms probe interval; the probe acts the same at any interval, only on the modal
        // frmMessage.
        sonda.setInterval(1);
        connect(&sonda, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<frmMessage*>(QApplication::activeModalWidget())) {
                const EsitoTesti e = VerificaTestiInteri(box);
                tagliati += e.tagliati;
                controllati += e.controllati;
                box->accept();
            }
        });
        sonda.start();
        const cQuesitoPtr q = QuesitiTest->Item(f->Posizione());
        // Pressing A, or B when A is correct, always gives a wrong answer, so the feedback box
        // shows the correct-answer line.
        QTest::keyClick(f, q->RispostaCorretta == 1 ? Qt::Key_B : Qt::Key_A); // a wrong answer
        QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QLatin1Char('\n'))));
        // The feedback box holds exactly three texts to fit: its two lines and the OK button.
        QCOMPARE(controllati, 3); // both lines and "OK"
    }

    // The sample bank's longest question and longest answers fit their labels at every size.
    void testiLunghiNonTagliati_data() {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("altezza");
        QTest::addColumn<int>("altezzaSchermo");
        QTest::newRow("1280x800") << 1280 << 800 << 900;
        QTest::newRow("1024x768") << 1024 << 768 << 768;
        QTest::newRow("1024x700 small screen") << 1024 << 700 << 700;
        QTest::newRow("1920x1080") << 1920 << 1080 << 1080;
    }
    void testiLunghiNonTagliati() {
        QFETCH(int, larghezza);
        QFETCH(int, altezza);
        QFETCH(int, altezzaSchermo);
        const QString campione = QStringLiteral(PELMORA_OUT_DIR "/qrv27.bin");
        // The bank file is produced by the build alongside the tests; without it the test fails
        // here rather than later.
        QVERIFY2(QFile::exists(campione), "the sample bank is built with the tests");
        geo::test::SetAltezzaSchermo(altezzaSchermo);
        // The bank is copied into the environment's folder, where InProgramFolder resolves the
        // bank file name.
        QVERIFY(QFile::copy(campione, m_amb->Percorso(QStringLiteral("qrv27.bin"))));
        TestSettings.NomeFileBanca = QStringLiteral("qrv27.bin");
        auto doc = std::make_shared<cDocumento>();
        doc->LoadFromText(platform::InProgramFolder(TestSettings.NomeFileBanca));
        QCOMPARE(doc->NumRisposte(), 5);
        QVERIFY(doc->Quesiti().Count() > 100);
        cQuesitoPtr domandaLunga, rispostaLunga;
        qsizetype maxDomanda = 0, maxRisposta = 0;
        for (const cQuesitoPtr& q : doc->Quesiti()) {
            // The longest question is picked by the length of its displayed description.
            if (q->VisualDescrizione().size() > maxDomanda) {
                maxDomanda = q->VisualDescrizione().size();
                domandaLunga = q;
            }
            qsizetype somma = 0;
            for (int s = 1; s <= 5; ++s)
                somma = std::max(somma, q->VisualRisposta(s).size());
            // domandaLunga only ever moves to the current question, so skipping it here keeps the
            // two picks distinct questions.
            if (somma > maxRisposta && q != domandaLunga) {
                maxRisposta = somma;
                rispostaLunga = q;
            }
        }
        // The loaded bank becomes the global document and a two-question test is built from the
        // picks, longest question first.
        Documento = doc;
        QuesitiTest = std::make_shared<cQuesiti>();
        QuesitiTest->AddObject(domandaLunga);
        QuesitiTest->AddObject(rispostaLunga);
        ApriStatistiche();
        frmMain* f = Apri(larghezza, altezza);
        QVERIFY(f);
        for (int n = 1; n <= 2; ++n) {
            QCOMPARE(f->Posizione(), n);
            auto* quesito = Figlio<QLabel>(f, QStringLiteral("lbQuesito"));
            // heightForWidth at the label's current width gives the height the wrapped text needs;
            // it must not exceed the label's height.
            QVERIFY2(quesito->heightForWidth(quesito->width()) <= quesito->height(),
                     qPrintable(QStringLiteral("question of %1 chars needs %2 px, has %3")
                                    .arg(quesito->text().size())
                                    .arg(quesito->heightForWidth(quesito->width()))
                                    .arg(quesito->height())));
            // Shrinking the font to fit must stop at 8 points.
            QVERIFY(quesito->font().pointSize() >= 8);
            for (int i = 0; i < 5; ++i) {
                QLabel* r = Risposta(f, i);
                QVERIFY2(r->heightForWidth(r->width()) <= r->height(),
                         qPrintable(QStringLiteral("answer %1 (%2 chars) needs %3 px, has %4")
                                        .arg(i)
                                        .arg(r->text().size())
                                        .arg(r->heightForWidth(r->width()))
                                        .arg(r->height())));
                QVERIFY(r->font().pointSize() >= 8);
                // The box stays inside the window.
                QVERIFY(Box(f, i)->geometry().bottom() < f->height());
            }
            // The header's labels do not run into each other.
            const QRect numero = Figlio(f, QStringLiteral("lbNumero"))->geometry();
            const QRect diff = Figlio(f, QStringLiteral("lbDifficolta"))->geometry();
            const QRect conta = Figlio(f, QStringLiteral("lbContaRisposte"))->geometry();
            QVERIFY2(numero.right() < diff.left() && diff.right() < conta.left(),
                     qPrintable(QStringLiteral("header %1-%2, %3-%4, %5")
                                    .arg(numero.left())
                                    .arg(numero.right())
                                    .arg(diff.left())
                                    .arg(diff.right())
                                    .arg(conta.left())));
            // A screenshot is saved only when PELMORA_SCREENSHOT_DIR is set, once, for the first
            // question at 1280 wide.
            const QString cartella = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
            if (!cartella.isEmpty() && n == 1 && larghezza == 1280)
                f->grab().save(QDir(cartella).filePath(QStringLiteral("test-window.png")));
            // Answering A on the first pass moves the window on, so the second pass finds position
            // 2.
            if (n == 1)
                QTest::keyClick(f, Qt::Key_A);
        }
    }
};

// QTEST_MAIN builds the application object and runs every private slot of the class as a test.
QTEST_MAIN(tst_frmmain_layout)
#include "tst_frmmain_layout.moc"
