// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModCaricaSessione.h"

#include "bank/ModCodepage.h"
#include "bank/ModEdizione.h"
#include "bank/ModFileSessione.h"
#include "bank/ModNumeri.h"
#include "bank/cDocumento.h"
#include "platform/core/cErrore.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/storico/ModStoricoTest.h"

#include <limits>
#include <memory>

namespace {

using ModFileSessione::cLettore;

QByteArrayView senzaSpazi(QByteArrayView t) {
    while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t'))
        t = t.sliced(1);
    while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t'))
        t.chop(1);
    return t;
}

// The bank named in the file is accepted when it is the bank in use or the edition's bank. The
// name is only compared: the bank that is then read is always the one of the settings.
bool bancaAccettata(const QByteArray& nome) {
    if (nome.isEmpty())
        return false;
    const QString n = ModCodepage::DaCp1252(nome);
    return n == TestSettings.NomeFileBanca || n == NomeFileBancaEdizione;
}

void preparaBanca() {
    if (TestSettings.NomeFileBanca.isEmpty())
        TestSettings.NomeFileBanca =
            NomeFileBancaEdizione.isEmpty() ? ModEdizione::NomeFileBancaEdizione() : NomeFileBancaEdizione;
}

void descrizioneDaBanca() {
    cDocumento doc;
    doc.LoadArgomentiFromText(TestSettings.NomeFileBanca);
    const cArgomentoPtr a = doc.Argomenti().SafeItem(TestSettings.Argomento);
    DescrizioneArgomento = a ? a->Descrizione : QString();
}

int leggiIntero(QByteArrayView testo, qint32& valore) {
    return ModNumeri::LeggiIntero32(testo, valore);
}

qint32 menoUno(qint32 n) {
    if (n == std::numeric_limits<qint32>::min())
        throw cErrore(Err::Overflow);
    return n - 1;
}

// The saved questions, looked up by code in the bank just loaded, in saved order. A place whose
// code is empty, not a number, not in the bank or already taken is dropped with its answer
// digits, so every given answer stays with its own question. Returns the places kept.
QList<qsizetype> ricostruisci(const QByteArray& rigaCodici, qsizetype posti, cQuesiti& nuova, int& scartati) {
    const QList<QByteArray> elementi = ModFileSessione::Codici(rigaCodici);
    posti = qMin(posti, elementi.size());
    QList<qsizetype> tenuti;
    if (!Documento)
        return tenuti;
    const cQuesiti& banca = Documento->Quesiti();
    for (qsizetype i = 0; i < posti; ++i) {
        const QByteArrayView e = senzaSpazi(elementi[i]);
        if (e.isEmpty())
            continue;
        qint32 codice = 0;
        const cQuesitoPtr q = leggiIntero(e, codice) == 0 ? banca.ItemByCodice(codice) : cQuesitoPtr();
        if (!q || nuova.ItemByCodice(codice)) {
            ++scartati;
            continue;
        }
        nuova.AddObject(q);
        tenuti.append(i);
    }
    return tenuti;
}

// The digits of the kept places. A line too short for them ends where the first kept place has
// no digit, so writing it fails on that question.
QByteArray cifreTenute(const QByteArray& riga, const QList<qsizetype>& tenuti) {
    QByteArray out;
    out.reserve(tenuti.size());
    for (qsizetype i : tenuti) {
        if (i >= riga.size())
            break;
        out.append(riga[i]);
    }
    return out;
}

// The common end of both layouts: the answers of the saved test on the rebuilt list.
void completa(cLettore& file, const QByteArray& rigaCodici, qsizetype posti, qint32 posizione,
              cEsitoCaricamento& esito) {
    cQuesiti nuova;
    const QList<qsizetype> tenuti = ricostruisci(rigaCodici, posti, nuova, esito.QuesitiScartati);

    const QByteArray date = cifreTenute(file.Riga(), tenuti);
    // A given answer names one of the five letters A..E, or none.
    for (char c : date)
        if (c > '5' && c <= '9')
            throw cErrore(Err::TypeMismatch);
    nuova.SetRisposteDate(date);
    nuova.SetRisposteCorretteFix(cifreTenute(file.Riga(), tenuti));

    // The question that was on screen keeps its place among the questions kept; when it was
    // dropped the test resumes at the next one.
    if (posizione >= 1) {
        qint32 prima = 0;
        for (qsizetype i : tenuti)
            if (i < posizione - 1)
                ++prima;
        PosizioneIniziale = prima;
    }
    EsatteIniziali = nuova.NumRisposteEsatte();
    QuesitiTest = std::make_shared<cQuesiti>(std::move(nuova));
}

void aggiorna(const std::function<void()>& aggiornaDescrizione) {
    if (aggiornaDescrizione)
        aggiornaDescrizione();
    else
        descrizioneDaBanca();
}

void caricaVecchia(cLettore& file, const std::function<void()>& aggiornaDescrizione,
                   cEsitoCaricamento& esito) {
    if (!bancaAccettata(file.Riga())) {
        esito.Esito = EsitoSessione::AltraBanca;
        return;
    }
    preparaBanca();
    TestSettings.Argomento = InteroSessione(file.Riga());
    aggiorna(aggiornaDescrizione);
    const qint32 posizione = InteroSessione(file.Riga());
    PosizioneIniziale = menoUno(posizione);
    EsatteIniziali = 0;
    TestSettings.Ordine = 0;
    TestSettings.Numero = 0;
    TestSettings.DontMixAnswers = false;
    TestSettings.RecordErrors = true;
    TestSettings.Ore = 0;
    TestSettings.Minuti = 0;
    EstraiQuesiti();
    ModStoricoTest::ImpostaRipresa(QString());
    const QByteArray codici = file.Riga();
    completa(file, codici, std::numeric_limits<qsizetype>::max(), posizione, esito);
    esito.Esito = EsitoSessione::Ripresa;
}

void caricaNuova(cLettore& file, const std::function<void()>& aggiornaDescrizione, cEsitoCaricamento& esito) {
    const QList<QByteArray> campi = ModFileSessione::Campi(file.Riga());
    if (!bancaAccettata(ModFileSessione::Campo(campi, ModFileSessione::CampoBanca).toByteArray())) {
        esito.Esito = EsitoSessione::AltraBanca;
        return;
    }
    preparaBanca();
    auto campo = [&campi](qsizetype i) { return ModFileSessione::Campo(campi, i); };
    TestSettings.Argomento = InteroSessione(campo(1));
    aggiorna(aggiornaDescrizione);
    const qint32 posizione = InteroSessione(file.Riga());
    PosizioneIniziale = menoUno(posizione);
    EsatteIniziali = 0;
    TestSettings.Ordine = InteroSessione(campo(3));
    TestSettings.Numero = 0;
    TestSettings.DontMixAnswers = BooleanoSessione(campo(5));
    TestSettings.RecordErrors = BooleanoSessione(campo(6));
    TestSettings.Ore = 0;
    TestSettings.Minuti = 0;
    EstraiQuesiti();
    ModStoricoTest::ImpostaRipresa(campi.size() > ModFileSessione::CampoProvaStorico
                                       ? QString::fromLatin1(campi[ModFileSessione::CampoProvaStorico])
                                       : QString());
    const qint32 numeroSalvato = InteroSessione(campo(4));
    const QByteArray codici = file.Riga();
    const qsizetype posti =
        numeroSalvato != 0 ? qMax<qsizetype>(numeroSalvato, 0) : std::numeric_limits<qsizetype>::max();
    completa(file, codici, posti, posizione, esito);
    esito.Esito = EsitoSessione::Ripresa;
}

} // namespace

qint32 InteroSessione(QByteArrayView testo) {
    qint32 v = 0;
    if (const int errore = leggiIntero(testo, v))
        throw cErrore(errore);
    return v;
}

bool BooleanoSessione(QByteArrayView testo) {
    const QByteArrayView t = senzaSpazi(testo);
    if (t.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    return InteroSessione(t) != 0;
}

cEsitoCaricamento CaricaSessioneDaFile(const QString& percorso,
                                       const std::function<void()>& aggiornaDescrizione) {
    cEsitoCaricamento esito;
    try {
        cLettore file(percorso);
        switch (ModFileSessione::Riconosci(file.Riga())) {
        case ModFileSessione::Intestazione::Vecchia:
            caricaVecchia(file, aggiornaDescrizione, esito);
            break;
        case ModFileSessione::Intestazione::Attuale:
            caricaNuova(file, aggiornaDescrizione, esito);
            break;
        case ModFileSessione::Intestazione::Nessuna:
            esito.Esito = EsitoSessione::NonSessione;
            break;
        }
    } catch (...) {
        esito.Esito = EsitoSessione::ErroreInaspettato;
        esito.Descrizione = DescrizioneEccezione();
    }
    return esito;
}
