// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the history file, opened for writing as a test begins: the opening either
// works (then a test and an answer are kept and read back) or fails; a file found damaged is set
// aside byte for byte, never lost, and what can be read of it copied into a new one; no database
// connection is left behind. Reading the same bytes is fuzz_storico's.

#include "FuzzStorico.h"

#include "trainer/logic/storico/cStorico.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PreparaStorico();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::ScriviInput(QStringLiteral("qrv27.history.sqlite"), data, size);
    const QByteArray originale(reinterpret_cast<const char*>(data), qsizetype(size));
    cStorico::test::SetAttesaBlocco(0);
    QString spostato;
    {
        cStorico s;
        // A file set aside with no test and no answer read from it leaves a new history just as
        // this program makes one (the totals come from the answers alone): writing into it would
        // run the same statements on the same rows as for every such input, nine in ten of them,
        // and a quarter of their time.
        const auto nuovoComeOgniAltro = [&s] {
            return !s.SpostatoIn().isEmpty() && s.ProveRecuperate() == 0 && s.RisposteRecuperate() == 0;
        };
        if (s.Apri(path) && !nuovoComeOgniAltro()) {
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
        spostato = s.SpostatoIn();
        if (!spostato.isEmpty()) {
            QFile a(spostato);
            fuzz::Verifica(a.open(QIODevice::ReadOnly) && a.readAll() == originale);
        }
    }
    // Every connection opened on the way is gone again: nothing piles up over a long session.
    fuzz::Verifica(QSqlDatabase::connectionNames().isEmpty());
    fuzz::Sgombra(path, spostato);
    return 0;
}
