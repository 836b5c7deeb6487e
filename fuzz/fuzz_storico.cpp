// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the history file: opening it for writing either works (then a test and an
// answer can be kept and read back) or fails; a file found damaged is set aside byte for byte,
// never lost; reading it for the progress window, the review and the memory model never crashes,
// and leaves no database connection behind.

#include "FuzzStorico.h"

#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/ModRevisione.h"
#include "trainer/logic/storico/cModelloAndamento.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PreparaStorico();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SvuotaCartella();
    const QString path = fuzz::ScriviInput(QStringLiteral("qrv27.history.sqlite"), data, size);
    const QByteArray originale(reinterpret_cast<const char*>(data), qsizetype(size));
    cStorico::test::SetAttesaBlocco(0);

    {
        // Reading, as the window and pelmora-bank do.
        cStorico s;
        if (s.Apri(path, cStorico::Modo::Lettura)) {
            cModelloAndamento m;
            m.Carica(s, QDate(2026, 3, 31));
            m.Andamento();
            m.Attivita(QStringLiteral("x"));
            // A topic's numbers are read from the file when first asked for.
            if (!m.PerArgomento().isEmpty()) {
                m.Andamento(m.PerArgomento().first().Argomento);
                m.Attivita(m.PerArgomento().first().Argomento);
            }
            for (const cProvaStorico& p : s.Prove())
                ModRevisione::Componi(s.Risposte(p.Id), nullptr);
            // The memory of each question, from the kept table or from every answer.
            cMemoria memoria;
            memoria.Carica(s);
        }
        fuzz::Verifica(s.SpostatoIn().isEmpty());
    }
    {
        cStorico s;
        if (s.Apri(path)) {
            cProvaStorico p;
            p.Inizio = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
            const qint64 id = s.NuovaProva(p);
            if (id > 0) {
                cRispostaStorico r;
                r.IdProva = id;
                r.Posizione = 1;
                r.Data = r.Corretta = 2;
                r.Quando = p.Inizio;
                fuzz::Verifica(s.RegistraRisposta(r));
                fuzz::Verifica(s.Risposte(id).size() == 1);
            }
        }
        if (!s.SpostatoIn().isEmpty()) {
            QFile a(s.SpostatoIn());
            fuzz::Verifica(a.open(QIODevice::ReadOnly) && a.readAll() == originale);
        }
    }
    // Every connection opened on the way is gone again: nothing piles up over a long session.
    fuzz::Verifica(QSqlDatabase::connectionNames().isEmpty());
    return 0;
}
