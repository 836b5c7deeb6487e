#include "trainer/logic/ModEstrazione.h"

#include "bank/ModEdizione.h"
#include "platform/core/DataFolders.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/cEsaSorter.h"
#include "trainer/logic/cMISorter.h"

#include <algorithm>

namespace {

// The entries of the order list of the setup window.
enum Ordine : qint32 {
    Casuale = 0,
    PrimaErrate = 1,
    MenoProposti = 2,
    Gazzetta = 3,
    SoloErrate = 4,
    Simulazione = 5,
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

} // namespace

void EstraiQuesiti() {
    Documento = std::make_shared<cDocumento>();
    Documento->LoadFromText(platform::InBankFolder(TestSettings.NomeFileBanca));

    ApriStatistiche();

    if (!TestSettings.DontMixAnswers)
        Documento->Quesiti().ShuffleAnswers();

    const cQuesiti& banca = Documento->Quesiti();
    cQuesiti lista = banca;
    // Only as many questions as the test takes are put in order (all when it takes them all).
    const int quanti = std::max(TestSettings.Numero, 0);
    if (TestSettings.Ordine != Simulazione && TestSettings.Argomento > 0)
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
    default:
        // An order from a hand-edited session file: bank order, annulled questions included.
        break;
    }

    if (TestSettings.Numero > 0)
        lista = lista.GetFirstN(TestSettings.Numero);

    for (const cQuesitoPtr& q : lista)
        q->RispostaData = 0;
    QuesitiTest = std::make_shared<cQuesiti>(std::move(lista));
}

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
