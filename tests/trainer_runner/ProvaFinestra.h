// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small test drawn by hand into the program-wide state, in a temporary program folder, and the
// helpers that drive the test window: the feedback boxes are real dialogs, closed by a timer that
// also notes what they said.
#include "ChiudiModale.h"
#include "bank/ModCodepage.h"
#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/UiServices.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/runner/frmMain.h"
#include "trainer/runner/frmMessage.h"
#include "trainer/setup/frmStart.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <array>
#include <memory>

namespace prova {

inline const QString kBanca = QStringLiteral("prova.bin");

inline QByteArray Codifica(const QString& testo) {
    return ModEncoding::EncodeBytes(ModCodepage::ACp1252(testo));
}

// A bank of n questions with numRisposte answers each, all in topic 1; question k has gazette
// number 100 + k, difficulty 1 + (k - 1) % 3, the correct answer in slot 1 + (k % numRisposte)
// and the texts "Domanda k" and "Risposta k-s". The whole bank is the test, in bank order, or the
// codes of ordine in that order (so that a code differs from its position); the statistics file is
// created and opened as a draw does. The bank is also written to its file.
inline void PreparaTest(int n, int numRisposte, const QList<int>& ordine = {}) {
    auto doc = std::make_shared<cDocumento>();
    // The edition's number of topics, or the setup window would refuse the bank.
    doc->Argomenti().Add(QStringLiteral("Cardiologia"));
    for (int t = 2; t <= ModEdizione::NumeroArgomenti; ++t)
        doc->Argomenti().Add(QStringLiteral("Argomento %1").arg(t));
    doc->SetNumRisposte(numRisposte);
    for (int k = 1; k <= n; ++k) {
        cQuesitoPtr q = doc->Quesiti().Add(k);
        q->IDGazzetta = 100 + k;
        q->Difficolta = 1 + (k - 1) % 3;
        q->RispostaCorretta = 1 + (k % numRisposte);
        q->Argomento = doc->Argomenti().Item(1);
        q->Descrizione = Codifica(QStringLiteral("Domanda %1").arg(k));
        for (int s = 1; s <= numRisposte; ++s)
            q->SetRisposta(s, Codifica(QStringLiteral("Risposta %1-%2").arg(k).arg(s)));
    }
    TestSettings.NomeFileBanca = kBanca;
    doc->SaveToFile(platform::InProgramFolder(kBanca));
    Documento = doc;
    QuesitiTest = std::make_shared<cQuesiti>();
    if (ordine.isEmpty()) {
        for (const cQuesitoPtr& q : doc->Quesiti())
            QuesitiTest->AddObject(q);
    } else {
        for (int codice : ordine)
            QuesitiTest->AddObject(doc->Quesiti().ItemByCodice(codice));
    }
    ApriStatistiche();
}

inline QString FileStatistiche() {
    return platform::InProgramFolder(kBanca + QStringLiteral(".rec"));
}
inline QString FileLog() {
    return platform::InProgramFolder(QStringLiteral("prova.log"));
}

inline QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The five counters of record `codice` as the file holds them (zeros past the end).
inline std::array<qint32, 5> Record(int codice) {
    const QByteArray dati = Leggi(FileStatistiche());
    std::array<qint32, 5> r{};
    for (int c = 0; c < 5; ++c) {
        const qsizetype at = qsizetype(codice - 1) * 20 + c * 4;
        if (at + 4 <= dati.size())
            r[size_t(c)] = qFromLittleEndian<qint32>(dati.constData() + at);
    }
    return r;
}

inline QString Testo(const QWidget* w, const char* nome) {
    const auto* l = w->findChild<QLabel*>(QLatin1String(nome));
    return l ? l->text() : QStringLiteral("<no label %1>").arg(QLatin1String(nome));
}

template <class T = QWidget> T* Figlio(const QWidget* w, const QString& nome) {
    T* t = w->findChild<T*>(nome);
    if (!t)
        qFatal("missing control %s", qPrintable(nome));
    return t;
}

inline QColor Sfondo(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Closes every feedback box as soon as it is modal and notes its two lines.
class ChiudiEsiti {
public:
    struct Esito {
        QString riga1, riga2;
    };
    QList<Esito> esiti;

private:
    ChiudiModale<frmMessage> m_chiudi{[this](frmMessage* box) {
        esiti.append({box->Riga1(), box->Riga2()});
    }};
};

// Every top-level window of the trainer that is still there, of one kind.
template <class T> QList<T*> Finestre() {
    QList<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            out.append(t);
    return out;
}

inline void ChiudiTutto() {
    for (frmMain* f : Finestre<frmMain>())
        delete f;
    for (frmStart* f : Finestre<frmStart>())
        delete f;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The per-test isolation: a fresh program folder, settings of its own, the UI seam on.
class Ambiente {
public:
    Ambiente() {
        QVERIFY(m_dir.isValid());
        AzzeraStatoGlobale();
        NomeFileBancaEdizione = kBanca;
        platform::SetProgramFolder(m_dir.path());
        platform::Settings::test::SetFile(m_dir.filePath(QStringLiteral("impostazioni.ini")));
        platform::ui::test::Attiva();
        platform::ui::test::Azzera();
        platform::geo::test::SetAltezzaSchermo(900);
        frmMain::test::SetPausaRispDopo(20);
        frmMain::test::SetIntervalloCountDown(0);
        frmMain::test::SetGuardiaRisposte(0); // tests click as soon as a question is up
        // A setup window that refuses its bank must not end the test program.
        frmStart::test::SetTerminaProgramma([] {});
    }
    ~Ambiente() {
        ChiudiTutto();
        AzzeraStatoGlobale();
        platform::geo::test::SetAltezzaSchermo(0);
    }
    QString Percorso(const QString& nome) const { return m_dir.filePath(nome); }

private:
    QTemporaryDir m_dir;
};

} // namespace prova
