// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bank and statistics files under every order: the extraction either draws a test
// whose questions all come from the bank, each once, unanswered, never an annulled one where the
// order leaves them out and never more than asked; or fails with "subscript out of range" for a
// topic the bank does not hold. The statistics file is only read. A test of some questions shows
// what the first places of a test of all of them show.
//
// Input: order, topic, number, start (one byte each), two bytes of statistics length (0xFFFF:
// no statistics file), the statistics bytes, then the bank file.

#include "FuzzFile.h"

#include "bank/ModEdizione.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"

#include <QFile>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6)
        return 0;
    platform::SetProgramFolder(fuzz::Cartella().path());
    const int ordini[] = {0, 1, 2, 3, 4, 5, 7, -1};
    const int ordine = ordini[data[0] % 8];
    const int argomento = data[1] % 32;
    const int numero = data[2] % 80;
    const int idIniziale = data[3];
    const size_t lunghezza = size_t(data[4]) | size_t(data[5]) << 8;
    data += 6;
    size -= 6;

    const QString statistiche = fuzz::Cartella().filePath(QStringLiteral("qrv27.bin.rec"));
    QFile::remove(statistiche);
    QByteArray prima;
    if (lunghezza != 0xFFFF) {
        const size_t n = std::min(lunghezza, size);
        fuzz::ScriviInput(QStringLiteral("qrv27.bin.rec"), data, n);
        prima = QByteArray(reinterpret_cast<const char*>(data), qsizetype(n));
        data += n;
        size -= n;
    }
    fuzz::ScriviInput(ModEdizione::NomeFileBancaEdizione(), data, size);

    AzzeraStatoGlobale();
    platform::Random::SetSeed(1);
    TestSettings.NomeFileBanca = ModEdizione::NomeFileBancaEdizione();
    TestSettings.Ordine = ordine;
    TestSettings.Argomento = argomento;
    TestSettings.Numero = numero;
    TestSettings.IDIniziale = idIniziale;
    TestSettings.DontMixAnswers = (idIniziale & 1) != 0;
    if (ordine == 5)
        ComponiSimulazione();

    try {
        EstraiQuesiti();
    } catch (const cErrore& e) {
        fuzz::Verifica(e.Numero() == Err::SubscriptOutOfRange);
        fuzz::Verifica(ordine != 5 && Documento && argomento > Documento->Argomenti().Count());
        AzzeraStatoGlobale();
        return 0;
    }
    fuzz::Verifica(Documento && QuesitiTest && Statistiche);
    if (numero > 0)
        fuzz::Verifica(QuesitiTest->Count() <= numero);
    const bool senzaAnnullati = ordine >= 0 && ordine <= 5;
    QSet<qint32> visti;
    for (const cQuesitoPtr& q : *QuesitiTest) {
        fuzz::Verifica(Documento->Quesiti().ItemByCodice(q->Codice) == q);
        fuzz::Verifica(!visti.contains(q->Codice));
        visti.insert(q->Codice);
        fuzz::Verifica(q->RispostaData == 0);
        if (senzaAnnullati)
            fuzz::Verifica(q->Difficolta != ModEdizione::DifficoltaAnnullato);
        if (argomento > 0 && ordine != 5)
            fuzz::Verifica(q->Argomento == Documento->Argomenti().Item(argomento));
    }
    // A test of some questions reads the texts of those alone, in a second reading: it shows
    // what the first places of the whole ordering show, drawn with the same seed in one reading.
    if (numero > 0) {
        auto mostrato = [](const cQuesiti& test) {
            QList<QByteArray> m;
            for (const cQuesitoPtr& q : test) {
                QByteArray r = q->Serial();
                r += QByteArray::number(q->RispostaCorretta);
                m.append(r);
            }
            return m;
        };
        const QList<QByteArray> presi = mostrato(*QuesitiTest);
        const auto impostazioni = TestSettings;
        AzzeraStatoGlobale();
        platform::Random::SetSeed(1);
        TestSettings = impostazioni;
        TestSettings.Numero = 0;
        if (ordine == 5)
            ComponiSimulazione();
        EstraiQuesiti();
        fuzz::Verifica(mostrato(*QuesitiTest).mid(0, presi.size()) == presi);
    }

    AzzeraStatoGlobale(); // closes the statistics file
    if (lunghezza != 0xFFFF) {
        QFile f(statistiche);
        fuzz::Verifica(f.open(QIODevice::ReadOnly) && f.readAll() == prima);
    }
    return 0;
}
