// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the progress window on a made-up but lifelike history into a PNG file (run by hand to
// refresh the picture in docs/): four months of tests on the sample bank's questions, scores
// rising from about half right to about four in five, some topics harder than others, days off,
// one test left halfway and taken up again later from its saved session. The same seed gives the same
// picture. Everything it touches lives in a temporary folder; nothing of the user's is read or written.
//
//   schermata_andamento <file.png> [width height]     (default 1366 x 768)
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cStorico.h"
#include "trainer/runner/frmAndamento.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <random>

namespace {

// The last day of the charts: fixed, so the picture does not change with the date it is made on.
const QDate kOggi(2026, 12, 10);
constexpr int kGiorni = 120;

// How hard each topic is for this candidate: a few points below or above the day's level, by its
// place in the bank's list.
double Scarto(const cArgomentoPtr& argomento) {
    static const int scarti[] = {-12, 4, -6, 8, -2, 10, -9, 1,  6,  -4, 3,  -11,
                                 7,   0, -7, 5, -3, 9,  2,  -8, -1, 11, -5, 4};
    return argomento ? scarti[argomento->Codice % int(std::size(scarti))] / 100.0 : 0.0;
}

bool ScriviStorico(const QString& path, const cDocumento& banca) {
    cStorico s;
    if (!s.Apri(path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(s.Errore()));
        return false;
    }
    std::mt19937 caso(27);
    auto uniforme = [&](double da, double a) { return std::uniform_real_distribution<double>(da, a)(caso); };
    auto intero = [&](int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); };
    const int quesiti = banca.Quesiti().Count();
    const int numRisposte = qBound(2, banca.NumRisposte(), 5);
    QList<cArgomentoPtr> argomenti(banca.Argomenti().begin(), banca.Argomenti().end());

    QSqlDatabase db = s.Database();
    db.transaction();
    int numero = 0;
    constexpr int kInterrotto = 60; // this test is saved halfway; the next one resumes it
    cProvaStorico salvato;
    qint64 idSalvato = 0;
    for (int g = kGiorni - 1; g >= 0; --g) {
        const QDate giorno = kOggi.addDays(-g);
        // Fewer tests at the weekend, a week off in the middle.
        const bool festivo = giorno.dayOfWeek() >= 6;
        if ((g >= 52 && g < 59) || uniforme(0, 1) < (festivo ? 0.7 : 0.3))
            continue;
        const int provePerGiorno = uniforme(0, 1) < 0.3 ? 2 : 1;
        // From about 50% right at the start to about 80% today.
        const double livello = 0.5 + 0.3 * double(kGiorni - 1 - g) / (kGiorni - 1);
        for (int n = 0; n < provePerGiorno; ++n) {
            ++numero;
            cProvaStorico p;
            p.Inizio = QDateTime(giorno, QTime(n == 0 ? intero(8, 12) : intero(15, 21), intero(0, 59)),
                                 Qt::OffsetFromUTC, 3600);
            p.Banca = QStringLiteral("qrv27.bin");
            const bool unArgomento = uniforme(0, 1) < 0.35;
            cArgomentoPtr scelto = unArgomento ? argomenti[intero(0, int(argomenti.size()) - 1)] : nullptr;
            p.IdArgomento = scelto ? scelto->Codice : 0;
            p.Argomento = scelto ? scelto->Descrizione : cModelloAndamento::Tutti;
            p.Ordine = scelto ? intero(0, 4) : (uniforme(0, 1) < 0.3 ? 5 : intero(0, 2));
            p.Numero = p.Ordine == 5 ? 60 : (unArgomento ? 15 : (uniforme(0, 1) < 0.5 ? 30 : 40));
            p.MinutiLimite = p.Ordine == 5 ? 60 : 0;
            if (numero == kInterrotto + 1) {
                const QDateTime inizio = p.Inizio;
                p = salvato;
                p.Inizio = inizio;
                p.Ripresa = true;
                p.Continua = idSalvato; // one test in two sittings
                scelto = banca.Argomenti().SafeItem(p.Argomento);
            }
            const qint64 id = s.NuovaProva(p);
            if (id == 0)
                return false;
            QDateTime quando = p.Inizio;
            const bool interrotto = numero == kInterrotto;
            if (interrotto) {
                salvato = p;
                idSalvato = id;
            }
            const int da = numero == kInterrotto + 1 ? p.Numero / 2 + 1 : 1;
            const int a = interrotto ? p.Numero / 2 : p.Numero;
            for (int i = da; i <= a; ++i) {
                cQuesitoPtr q;
                for (int tentativo = 0; tentativo < 50 && !q; ++tentativo) {
                    cQuesitoPtr c = banca.Quesiti().Item(intero(1, quesiti));
                    if (!scelto || c->Argomento == scelto)
                        q = c;
                }
                if (!q)
                    q = banca.Quesiti().Item(intero(1, quesiti));
                cRispostaStorico r;
                r.IdProva = id;
                r.Posizione = i;
                r.Codice = q->Codice;
                r.Argomento = q->Argomento ? q->Argomento->Descrizione : QString();
                r.IDGazzetta = q->IDGazzetta;
                r.Corretta = q->RispostaCorretta;
                const bool esatta = uniforme(0, 1) < qBound(0.1, livello + Scarto(q->Argomento), 0.97);
                r.Data = esatta ? r.Corretta : 1 + (r.Corretta + intero(0, numRisposte - 2)) % numRisposte;
                r.Secondi = uniforme(20, 95);
                quando = quando.addMSecs(qint64(r.Secondi * 1000) + 1500);
                r.Quando = quando;
                QList<QByteArray> testi;
                for (int k = 1; k <= numRisposte; ++k)
                    testi << q->Risposta(k);
                r.Impronte = ImpronteRisposte(testi);
                if (!s.RegistraRisposta(r)) {
                    std::fprintf(stderr, "cannot write an answer: %s\n", qPrintable(s.Errore()));
                    return false;
                }
            }
            if (!interrotto)
                s.ConcludiProva(id, quando.addSecs(4));
        }
    }
    return db.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: schermata_andamento <file.png> [width height]\n");
        return 2;
    }
    const QSize dimensione =
        argc == 4 ? QSize(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt()) : QSize(1366, 768);
    QTemporaryDir dir;
    const QString origine = QDir(QStringLiteral(PELMORA_OUT_DIR)).filePath(QStringLiteral("qrv27.bin"));
    const QString banca = dir.filePath(QStringLiteral("qrv27.bin"));
    if (!dir.isValid() || !QFile::copy(origine, banca)) {
        std::fprintf(stderr, "cannot copy the sample bank %s\n", qPrintable(origine));
        return 1;
    }
    platform::SetProgramFolder(dir.path());
    platform::Settings::test::SetFile(dir.filePath(QStringLiteral("impostazioni.ini")));
    platform::ui::test::Attiva();

    cDocumento doc;
    doc.LoadFromText(banca);
    if (doc.Quesiti().Count() == 0 || doc.Argomenti().Count() == 0) {
        std::fprintf(stderr, "the sample bank %s holds no questions\n", qPrintable(origine));
        return 1;
    }
    const QString storico = dir.filePath(QStringLiteral("qrv27.history.sqlite"));
    if (!ScriviStorico(storico, doc))
        return 1;

    frmAndamento finestra(nullptr, storico, kOggi);
    finestra.show();
    finestra.resize(dimensione);
    if (!QTest::qWaitForWindowExposed(&finestra) || !finestra.MostraGrafici()) {
        std::fprintf(stderr, "the window shows no charts: %s\n", qPrintable(finestra.Avviso()));
        return 1;
    }
    QTest::qWait(200);
    if (!finestra.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
