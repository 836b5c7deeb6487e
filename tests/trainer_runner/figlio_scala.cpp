// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One window of the trainer on the screen the platform gives (its size and scale set by whoever
// starts this program): figlio_scala <window> <folder>, the window one of setup, setup-simulazione and
// setup-ripasso (the setup window with the official simulation or the scheduled review chosen), test,
// tempo (the test window with a time limit), simulazione (the official simulation running, 140
// questions), esito (its result), revisione (its review), impostazioni (its settings), statistiche,
// andamento; with a third argument, a picture of the window is saved there. It says on its output every text
// that is cut and every way the window does not fit the screen, and ends with 0 when there is none, 1 when
// there is some, 2 when the window could not be made.
#include "EtichetteGrafico.h"
#include "ProvaFinestra.h"
#include "TestiInteri.h"

#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/runner/cGrigliaQuesiti.h"
#include "trainer/runner/frmAndamento.h"
#include "trainer/runner/frmEsitoSimulazione.h"
#include "trainer/runner/frmSimulazione.h"
#include "trainer/runner/frmStatistiche.h"
#include "trainer/setup/ModMain.h"
#include "trainer/setup/frmImpostazioniSimulazione.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Copies the sample bank into the folder, where the setup and statistics windows read it.
bool BancaDiEsempio(const QString& cartella) {
    const QString banca = QDir(QStringLiteral(PELMORA_OUT_DIR)).filePath(QStringLiteral("qrv27.bin"));
    const QString qui = QDir(cartella).filePath(QStringLiteral("qrv27.bin"));
    return QFile::exists(qui) || QFile::copy(banca, qui);
}

// A few tests on the bank's topics, the longest names among them, one of them resumed.
bool Storico(const QString& percorso) {
    cStorico s;
    if (!s.Apri(percorso))
        return false;
    const QStringList argomenti{QStringLiteral("Otorinolaringoiatria"),
                                QStringLiteral("Medicina fisica e riabilitazione"),
                                QStringLiteral("Cardiologia")};
    const QDateTime inizio(QDate(2026, 12, 1), QTime(9, 0));
    for (int t = 0; t < 6; ++t) {
        cProvaStorico p;
        p.Inizio = inizio.addDays(t);
        p.Banca = QStringLiteral("qrv27.bin");
        p.Argomento = cModelloAndamento::Tutti;
        p.Numero = 9;
        const qint64 id = s.NuovaProva(p);
        if (id == 0)
            return false;
        for (int i = 1; i <= 9; ++i) {
            cRispostaStorico r;
            r.IdProva = id;
            r.Posizione = i;
            r.Codice = i;
            r.Argomento = argomenti[i % argomenti.size()];
            r.Corretta = 1;
            r.Data = (i + t) % 3 == 0 ? 2 : 1;
            r.Quando = p.Inizio.addSecs(40 * i);
            if (!s.RegistraRisposta(r))
                return false;
        }
        s.ConcludiProva(id, p.Inizio.addSecs(400));
    }
    return true;
}

// Where to keep a picture of the window looked at (the program's third argument, when given).
QString g_immagine;

int Riferisci(QWidget* finestra, bool pulsantiACapo, const QList<const QWidget*>& interi,
              const QStringList& altri = {}, int minimo = 3) {
    if (!g_immagine.isEmpty())
        finestra->grab().save(g_immagine);
    QStringList difetti = prova::FuoriDalloSchermo(finestra, interi);
    difetti << altri;
    const prova::EsitoTesti testi = prova::VerificaTestiInteri(finestra, pulsantiACapo);
    difetti << testi.tagliati;
    if (testi.controllati < minimo)
        difetti << QStringLiteral("only %1 texts looked at").arg(testi.controllati);
    for (const QString& d : difetti)
        std::printf("%s\n", qPrintable(d));
    return difetti.isEmpty() ? 0 : 1;
}

// A simulation of 140 questions spread over a few topics, the longest names among them, in its window.
frmSimulazione* Simulazione() {
    NomeFileBancaEdizione = prova::kBanca;
    prova::PreparaTest(140, 5);
    const QStringList nomi{QStringLiteral("Otorinolaringoiatria"),
                           QStringLiteral("Medicina fisica e riabilitazione"), QStringLiteral("Cardiologia")};
    for (int i = 0; i < nomi.size(); ++i)
        Documento->Argomenti().Item(i + 1)->Descrizione = nomi[i];
    int k = 0;
    for (const cQuesitoPtr& q : Documento->Quesiti())
        q->Argomento = Documento->Argomenti().Item(1 + k++ % 4);
    TestSettings.Ordine = OrdineSimulazioneUfficiale;
    cRegoleSimulazione regole;
    regole.Numero = 140;
    regole.Obiettivo = 100;
    frmSimulazione* f = frmSimulazione::MostraNuova(regole, nullptr);
    if (!f || !QTest::qWaitForWindowExposed(f))
        return nullptr;
    QApplication::processEvents();
    return f;
}

// Each cell of the simulation's grid shows its number whole, in the type the grid paints it with.
QStringList CelleTagliate(const cGrigliaQuesiti* g, int celle) {
    const QRect cella = g->RettangoloCella(celle).adjusted(1, 1, -1, -1);
    QFont carattere = g->font();
    carattere.setBold(true);
    carattere.setPixelSize(std::clamp(g->RettangoloCella(1).height() / 2, 9, 18));
    const QFontMetrics fm(carattere);
    const QString numero = QString::number(celle);
    if (fm.horizontalAdvance(numero) + 2 > cella.width() || fm.height() > cella.height())
        return {QStringLiteral("grid cell %1x%2 cuts its number %3 (%4x%5)")
                    .arg(cella.width())
                    .arg(cella.height())
                    .arg(numero)
                    .arg(fm.horizontalAdvance(numero) + 2)
                    .arg(fm.height())};
    return {};
}

// The windows whose controls stand each in a place of their own: none lies over another.
QStringList Sovrapposti(const QWidget* f, const QList<const QWidget*>& controlli) {
    QStringList difetti;
    const auto inFinestra = [f](const QWidget* w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
    for (int i = 0; i < controlli.size(); ++i)
        for (int j = i + 1; j < controlli.size(); ++j)
            if (inFinestra(controlli[i]).intersects(inFinestra(controlli[j])))
                difetti << QStringLiteral("%1 lies over %2")
                               .arg(controlli[j]->objectName(), controlli[i]->objectName());
    return difetti;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray finestra = argv[1];
    if (argc > 3)
        g_immagine = QString::fromLocal8Bit(argv[3]);
    const QString cartella = QString::fromLocal8Bit(argv[2]);
    AzzeraStatoGlobale();
    platform::SetProgramFolder(cartella);
    platform::Settings::test::SetFile(QDir(cartella).filePath(QStringLiteral("impostazioni.ini")));
    platform::ui::test::Attiva();

    if (finestra == "setup" || finestra == "setup-simulazione" || finestra == "setup-ripasso") {
        if (!BancaDiEsempio(cartella) || !Main())
            return 2;
        frmStart* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmStart*>(w))
                f = s;
        if (!f || !QTest::qWaitFor([&] { return !f->PrimaVisualizzazione; }, 10000))
            return 2;
        // The orders that show lines of their own (the simulation's rules and its settings button,
        // the review's counts).
        if (finestra != "setup") {
            const int ordine =
                finestra == "setup-simulazione" ? OrdineSimulazioneUfficiale : OrdineRipassoProgrammato;
            f->cbOrdine->setCurrentIndex(f->cbOrdine->findData(ordine));
            if (f->cbOrdine->currentData().toInt() != ordine)
                return 2;
            QApplication::processEvents();
        }
        // Packed closer, no control lies over another, and the order box still shows its longest
        // order whole.
        QStringList difetti;
        QList<const QWidget*> controlli;
        for (const QWidget* w : f->findChildren<QWidget*>())
            if (w->isVisible() &&
                (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
                 qobject_cast<const QLineEdit*>(w) || qobject_cast<const QListWidget*>(w)))
                controlli << w;
        if (const auto* regole = f->findChild<QLabel*>(QStringLiteral("lbRegoleSimulazione"));
            regole && regole->isVisible())
            controlli << regole;
        difetti << Sovrapposti(f, controlli);
        if (f->cbOrdine->width() < f->cbOrdine->sizeHint().width())
            difetti << QStringLiteral("cbOrdine is %1 px wide, its longest order needs %2")
                           .arg(f->cbOrdine->width())
                           .arg(f->cbOrdine->sizeHint().width());
        return Riferisci(f, false, {f->cmdInizia, f->cmdEsci}, difetti);
    }
    if (finestra == "test" || finestra == "tempo") {
        NomeFileBancaEdizione = prova::kBanca;
        prova::PreparaTest(3, 5);
        if (finestra == "tempo") // the time shows in the side column too
            TestSettings.Ore = 1;
        frmMain::test::SetGuardiaRisposte(0);
        frmMain* f = frmMain::MostraNuova();
        if (!f || !QTest::qWaitForWindowExposed(f))
            return 2;
        QApplication::processEvents();
        // Every control of the side column can be reached: none lies over another (the time's
        // heading and its figure, one under the other, count as one).
        QStringList sovrapposti;
        QList<QPair<QString, QRect>> colonna;
        for (const QStringList& gruppo :
             {QStringList{"picStatDomanda"}, QStringList{"lbHdrTempo", "lbTempo"}, QStringList{"cmdSalva"},
              QStringList{"cmdRispDopo"}, QStringList{"picErrata"}, QStringList{"cmdRispostaCorretta"},
              QStringList{"cmdNota"}}) {
            QRect r;
            for (const QString& nome : gruppo)
                if (const auto* w = f->findChild<QWidget*>(nome); w && w->isVisible())
                    r |= QRect(w->mapTo(f, QPoint(0, 0)), w->size());
            if (!r.isNull())
                colonna.append({gruppo.first(), r});
        }
        for (int i = 0; i < colonna.size(); ++i)
            for (int j = i + 1; j < colonna.size(); ++j)
                if (colonna[i].second.intersects(colonna[j].second))
                    sovrapposti << QStringLiteral("%1 lies over %2").arg(colonna[j].first, colonna[i].first);
        return Riferisci(f, true, {}, sovrapposti);
    }
    if (finestra == "simulazione") {
        frmSimulazione* f = Simulazione();
        if (!f)
            return 2;
        // Every command whole, the grid and its legend whole, each cell's number whole.
        QList<const QWidget*> interi;
        for (const char* nome : {"cmdPrecedente", "cmdSuccessivo", "cmdSegna", "cmdConsegna",
                                 "grigliaQuesiti", "legendaGriglia"})
            if (const auto* w = f->findChild<QWidget*>(QLatin1String(nome)))
                interi << w;
        if (interi.size() != 6)
            return 2;
        return Riferisci(f, false, interi, CelleTagliate(f->Griglia(), 140));
    }
    if (finestra == "esito" || finestra == "revisione") {
        frmSimulazione* f = Simulazione();
        if (!f)
            return 2;
        // A few answers, then handed in.
        for (int i = 0; i < 20; ++i) {
            f->Scegli(1 + i % 5);
            f->Vai(i + 2);
        }
        platform::ui::test::AccodaRisposta(platform::ui::Risposta::Si);
        if (!f->ChiediConsegna())
            return 2;
        frmEsitoSimulazione* e = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<frmEsitoSimulazione*>(w))
                e = x;
        if (!e || !QTest::qWaitForWindowExposed(e))
            return 2;
        QApplication::processEvents();
        if (finestra == "esito") {
            // The table of topics shows each topic's name whole.
            QStringList difetti;
            QTableWidget* t = e->tblArgomenti;
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->sizeHintForIndex(t->model()->index(r, c)).width() > t->columnWidth(c) ||
                        t->horizontalHeader()->sectionSizeHint(c) > t->columnWidth(c))
                        difetti << QStringLiteral("tblArgomenti cuts \"%1\"").arg(t->item(r, c)->text());
            return Riferisci(e, false, {e->lbPunteggio, e->tblArgomenti, e->cmdRivedi, e->cmdChiudi},
                             difetti);
        }
        std::unique_ptr<QDialog> d(e->Rivedi(false));
        auto* r = qobject_cast<frmRevisioneSimulazione*>(d.get());
        if (!r)
            return 2;
        r->show();
        if (!QTest::qWaitForWindowExposed(r))
            return 2;
        QApplication::processEvents();
        // A list, its question's text and "Chiudi": two texts of its own.
        return Riferisci(r, false, {r->cbFiltro, r->lstQuesiti, r->findChild<QPushButton*>()}, {}, 2);
    }
    if (finestra == "impostazioni") {
        frmImpostazioniSimulazione d;
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return 2;
        QApplication::processEvents();
        QList<const QWidget*> interi;
        for (const QWidget* w : d.findChildren<QWidget*>())
            if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w))
                interi << w;
        return Riferisci(&d, false, interi);
    }
    if (finestra == "statistiche") {
        if (!BancaDiEsempio(cartella))
            return 2;
        NomeFileBancaEdizione = QStringLiteral("qrv27.bin");
        TestSettings.NomeFileBanca = NomeFileBancaEdizione;
        frmStatistiche f;
        f.show();
        if (!QTest::qWaitFor([&] { return !f.DaCaricare; }, 10000))
            return 2;
        return Riferisci(&f, false, {f.cmdChiudi, f.txtCerca});
    }
    if (finestra == "andamento") {
        const QString percorso = QDir(cartella).filePath(QStringLiteral("storico.sqlite"));
        if (!Storico(percorso))
            return 2;
        frmAndamento f(nullptr, percorso, QDate(2026, 12, 10));
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            return 2;
        QApplication::processEvents();
        // The topics chart's labels keep their counts and fit their room.
        QStringList etichette;
        const QList<cBarraArgomento> barre = f.Modello().PerArgomento();
        for (auto it = barre.crbegin(); it != barre.crend(); ++it)
            etichette << QStringLiteral("%1 (%2)").arg(it->Argomento).arg(it->Risposte);
        return Riferisci(&f, false, {f.lvProve, f.cmdRivedi, f.cmdChiudi},
                         prova::EtichetteTagliate(f.grArgomenti, etichette));
    }
    return 2;
}
