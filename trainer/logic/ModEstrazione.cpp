// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModEstrazione.h"

#include "bank/ModEdizione.h"
#include "bank/cDocumento.h"
#include "platform/core/DataFolders.h"
#include "platform/core/Random.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModRipasso.h"
#include "trainer/logic/ModSimulazione.h"
#include "trainer/logic/cEsaSorter.h"
#include "trainer/logic/cMISorter.h"
#include "trainer/logic/storico/ModStoricoTest.h"

#include <algorithm>
#include <vector>

namespace {

// The entries of the order list of the setup window.
enum Ordine : qint32 {
    Casuale = 0,
    PrimaErrate = 1,
    MenoProposti = 2,
    Gazzetta = 3,
    SoloErrate = 4,
    Simulazione = 5,
    SimulazioneUfficiale = OrdineSimulazioneUfficiale,
    RipassoProgrammato = OrdineRipassoProgrammato,
};

constexpr qint32 DomandeComuni = 40;
constexpr qint32 DomandeArgomento = 20;

// quanti: how many of the ordering are kept (0 for all).
cQuesiti OrdinaConStatistiche(const cQuesiti& lista, bool primaErrate, bool soloErrate, int quanti) {
    cMISorter sorter;
    sorter.RecordBase = Statistiche;
    sorter.PrimaErrate = primaErrate;
    sorter.SoloErrate = soloErrate;
    return lista.GetRandomized(&sorter, quanti);
}

// Each set draws at random from the whole bank; the union is then mixed once more, which also
// drops the annulled questions a set took.
cQuesiti EstraiSimulazione(const cQuesiti& banca) {
    cQuesiti unione;
    for (const cSetEsame& set : ElencoSetEsame) {
        cEsaSorter sorter;
        sorter.SetEsame = set;
        const cQuesiti presi = banca.GetRandomized(&sorter, set.NumeroDomande).GetFirstN(set.NumeroDomande);
        for (const cQuesitoPtr& q : presi)
            // Two sets may admit the same question; it stands in the test once.
            if (!unione.ItemByCodice(q->Codice))
                unione.AddObject(q);
    }
    return unione.GetRandomized();
}

std::optional<qint64> g_prossimoRipasso;

// The scheduled review of the list (already cut to the topic): what is due, then what is new.
cQuesiti EstraiRipasso(const cQuesiti& lista, int quanti) {
    cRipassoSorter sorter;
    sorter.Memoria = ModRipasso::CaricaMemoria(ModStoricoTest::NomeFileStorico());
    sorter.RecordBase = Statistiche;
    sorter.Oggi = ModRipasso::Oggi();
    sorter.Ritenzione = ritenzione::Leggi();
    cQuesiti presi = lista.GetRandomized(&sorter, quanti);
    if (presi.isEmpty())
        g_prossimoRipasso =
            ModRipasso::Conta(lista, *sorter.Memoria, sorter.Oggi, sorter.Ritenzione).Prossimo;
    return presi;
}

} // namespace

namespace {

std::function<void()> g_traLeLetture;

// The texts of the questions drawn, read again from the bank (only where the first reading found
// those questions) into the questions the first reading gave without texts, each answer put in
// the slot the shuffle gave it. False when the bank is not
// the one read the first time (a question drawn is missing or differs): nothing is then changed.
bool AggiungiTesti(const QString& banca, const cQuesiti& presi, const std::vector<quint16>& disposizioni) {
    std::vector<qint32> codici;
    codici.reserve(size_t(presi.Count()));
    for (const cQuesitoPtr& q : presi)
        codici.push_back(q->Codice);
    cDocumento testi;
    testi.LoadQuesiti(banca, codici, true, Documento.get());

    // The arrangement each question's answers were given by the shuffle (none: as in the file).
    auto disposizione = [&](qint32 codice) {
        return codice >= 1 && size_t(codice) <= disposizioni.size() ? disposizioni[size_t(codice - 1)]
                                                                    : quint16(0);
    };
    QList<cQuesitoPtr> originali;
    originali.reserve(presi.Count());
    for (const cQuesitoPtr& q : presi) {
        const cQuesitoPtr o = testi.Quesiti().ItemByCodice(q->Codice);
        if (!o)
            return false;
        const quint16 d = disposizione(q->Codice);
        const bool stessoArgomento =
            (o->Argomento ? o->Argomento->Codice : 0) == (q->Argomento ? q->Argomento->Codice : 0);
        // The correct slot after the shuffle: the slot its text went to (a slot that names no
        // answer stays as it is, as in the shuffle).
        qint32 corretta = o->RispostaCorretta;
        for (int t = 1; t <= 5; ++t)
            if (cQuesito::ArrangedFrom(d, t) == o->RispostaCorretta) {
                corretta = t;
                break;
            }
        if (o->IDGazzetta != q->IDGazzetta || o->Difficolta != q->Difficolta || !stessoArgomento ||
            corretta != q->RispostaCorretta)
            return false;
        originali.append(o);
    }
    for (qsizetype i = 0; i < originali.size(); ++i) {
        cQuesito& q = *presi.Item(int(i + 1));
        const cQuesito& o = *originali[i];
        const quint16 d = disposizione(q.Codice);
        q.Descrizione = o.Descrizione;
        for (int t = 1; t <= 5; ++t)
            q.SetRisposta(t, o.Risposta(cQuesito::ArrangedFrom(d, t)));
    }
    return true;
}

// quanti: how many of the ordering are kept (0 for all).
cQuesiti Seleziona(const cQuesiti& banca, int quanti) {
    cQuesiti lista = banca;
    if (TestSettings.Ordine != Simulazione && TestSettings.Ordine != SimulazioneUfficiale &&
        TestSettings.Argomento > 0)
        // A topic beyond the bank's list fails here with error 9, which reaches the caller.
        lista = lista.FilterByArgomento(Documento->Argomenti().Item(TestSettings.Argomento));

    switch (TestSettings.Ordine) {
    case Casuale:
        lista = lista.GetRandomized(nullptr, quanti);
        break;
    case PrimaErrate:
        lista = OrdinaConStatistiche(lista, true, false, quanti);
        break;
    case MenoProposti:
        lista = OrdinaConStatistiche(lista, false, false, quanti);
        break;
    case Gazzetta:
        if (TestSettings.Argomento > 0 && TestSettings.IDIniziale > 1)
            lista = lista.GetRangeGazzetta(TestSettings.IDIniziale, 0);
        else
            lista = lista.EliminaQuesitiAnnullati();
        break;
    case SoloErrate:
        lista = OrdinaConStatistiche(lista, true, true, quanti);
        break;
    case Simulazione:
        lista = EstraiSimulazione(banca);
        break;
    case SimulazioneUfficiale:
        lista = ModSimulazione::Estrai(banca, TestSettings.Numero);
        break;
    case RipassoProgrammato:
        lista = EstraiRipasso(lista, quanti);
        break;
    default:
        // An order from a hand-edited session file: bank order, annulled questions included.
        break;
    }

    if (TestSettings.Numero > 0)
        lista = lista.GetFirstN(TestSettings.Numero);
    return lista;
}

// in due letture: a test of some questions of a large bank needs the texts of those only. The
// first reading takes every question without its texts (the whole bank is still read, every
// question's answers still shuffled and the test drawn from all of them); the second reads the
// texts of the questions drawn, which take their answers in the order the shuffle gave.
void Estrai(bool inDueLetture) {
    const QString banca = platform::InBankFolder(TestSettings.NomeFileBanca);
    const platform::Random::Stato primaDellEstrazione = platform::Random::StatoAttuale();
    Documento = std::make_shared<cDocumento>();
    if (inDueLetture) {
        Documento->LoadSenzaTesti(banca);
    } else {
        Documento->LoadFromText(banca);
    }

    ApriStatistiche();

    std::vector<quint16> disposizioni;
    if (!TestSettings.DontMixAnswers)
        Documento->Quesiti().ShuffleAnswers(inDueLetture ? &disposizioni : nullptr);

    // Only as many questions as the test takes are put in order (all when it takes them all).
    cQuesiti lista = Seleziona(Documento->Quesiti(), std::max(TestSettings.Numero, 0));
    if (inDueLetture) {
        if (g_traLeLetture)
            g_traLeLetture();
        if (!AggiungiTesti(banca, lista, disposizioni)) {
            // The bank changed between the readings (or is one whose questions cannot be read
            // apart): the test is drawn again in one reading, with the same random numbers.
            platform::Random::RiprendiDa(primaDellEstrazione);
            Estrai(false);
            return;
        }
    }

    for (const cQuesitoPtr& q : lista)
        q->RispostaData = 0;
    QuesitiTest = std::make_shared<cQuesiti>(std::move(lista));
}

} // namespace

void EstraiQuesiti() {
    g_prossimoRipasso.reset();
#ifdef PELMORA_SENZA_DUE_LETTURE
    Estrai(false);
#else
    Estrai(TestSettings.Numero > 0);
#endif
}

std::optional<qint64> ProssimoRipasso() {
    return g_prossimoRipasso;
}

namespace ModEstrazione::test {
void SetTraLeLetture(std::function<void()> f) {
    g_traLeLetture = std::move(f);
}
} // namespace ModEstrazione::test

void AzzeraSimulazione() {
    ElencoSetEsame = QList<cSetEsame>();
}

void AggiungiSetEsame(qint32 idArgomento, qint32 difficolta, qint32 numeroDomande) {
    cSetEsame set;
    set.IDArgomento = idArgomento;
    set.Difficolta = difficolta;
    set.NumeroDomande = numeroDomande;
    ElencoSetEsame.append(set);
}

void ComponiSimulazione() {
    AzzeraSimulazione();
    AggiungiSetEsame(ModEdizione::IdArgomentoComune, 0, DomandeComuni);
    AggiungiSetEsame(TestSettings.Argomento, 0, DomandeArgomento);
}
