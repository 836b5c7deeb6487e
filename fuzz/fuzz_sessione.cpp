// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a saved session (either layout): the reader either resumes a test whose
// questions all come from the bank, each once, with answers A..E or none, or gives one of its
// messages and, for a refusal, leaves everything as it was. The file is data only: nothing
// beside the bank, the statistics file and the input itself is ever created in the folder.

#include "FuzzFile.h"

#include "bank/ModEdizione.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "trainer/logic/ModCaricaSessione.h"
#include "trainer/logic/ModGlobal.h"

#include <QDir>
#include <QSet>

namespace {

// A bank of the edition's topics: 40 questions over topics 1, 2, 3 and 19, one annulled.
void PreparaCartella() {
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    platform::SetProgramFolder(fuzz::Cartella().path());
    cDocumento doc;
    for (int t = 1; t <= ModEdizione::NumeroArgomenti; ++t)
        doc.Argomenti().Add(QStringLiteral("Argomento %1").arg(t));
    const int argomenti[] = {1, 2, 3, 19};
    for (int c = 1; c <= 40; ++c) {
        cQuesitoPtr q = doc.Quesiti().Add(c);
        q->IDGazzetta = c;
        q->Argomento = doc.Argomenti().Item(argomenti[c % 4]);
        q->Difficolta = c == 17 ? ModEdizione::DifficoltaAnnullato : 1;
        q->RispostaCorretta = 1 + c % 4;
        q->Descrizione = "Q" + QByteArray::number(c);
        for (int s = 1; s <= 4; ++s)
            q->SetRisposta(s, "R" + QByteArray::number(c) + "-" + QByteArray::number(s));
    }
    fuzz::Verifica(doc.SaveToFile(platform::InProgramFolder(ModEdizione::NomeFileBancaEdizione())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PreparaCartella();
    const QString path = fuzz::ScriviInput(QStringLiteral("sessione.test"), data, size);

    AzzeraStatoGlobale();
    platform::Random::SetSeed(1);
    NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
    TestSettings.NomeFileBanca = NomeFileBancaEdizione;
    TestSettings.Ordine = 2;
    TestSettings.IDIniziale = 3;
    const auto sentinella = std::make_shared<cQuesiti>();
    QuesitiTest = sentinella;

    const cEsitoCaricamento esito = CaricaSessioneDaFile(path);

    switch (esito.Esito) {
    case EsitoSessione::Ripresa: {
        fuzz::Verifica(esito.Descrizione.isEmpty());
        fuzz::Verifica(QuesitiTest && QuesitiTest != sentinella && Documento);
        QSet<qint32> visti;
        for (const cQuesitoPtr& q : *QuesitiTest) {
            fuzz::Verifica(Documento->Quesiti().ItemByCodice(q->Codice) == q);
            fuzz::Verifica(!visti.contains(q->Codice));
            visti.insert(q->Codice);
            fuzz::Verifica(q->RispostaData >= 0 && q->RispostaData <= 5);
            if (q->RispostaData != 0)
                fuzz::Verifica(q->RispostaCorretta >= 1 && q->RispostaCorretta <= 5);
        }
        fuzz::Verifica(EsatteIniziali == QuesitiTest->NumRisposteEsatte());
        fuzz::Verifica(TestSettings.Numero == 0 && TestSettings.Ore == 0 && TestSettings.Minuti == 0);
        fuzz::Verifica(TestSettings.IDIniziale == 3);
        break;
    }
    case EsitoSessione::AltraBanca:
    case EsitoSessione::NonSessione:
        // A refusal changes nothing.
        fuzz::Verifica(QuesitiTest == sentinella && !Documento && TestSettings.Ordine == 2);
        break;
    case EsitoSessione::ErroreInaspettato:
        // Every failure says what went wrong.
        fuzz::Verifica(!esito.Descrizione.isEmpty());
        break;
    }

    // Nothing named in the file was created or opened for writing.
    const QStringList presenti = QDir(fuzz::Cartella().path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& nome : presenti)
        fuzz::Verifica(nome == QStringLiteral("qrv27.bin") || nome == QStringLiteral("qrv27.bin.rec") ||
                       nome == QStringLiteral("sessione.test"));
    AzzeraStatoGlobale();
    return 0;
}
