// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The property every importer keeps, whatever the file: a clear error and nothing else, or
// questions whose display is the text of the file; and what is exported reads back the same.

#include "FuzzFile.h"

#include "bank/ModEdizione.h"
#include "bank/ModImmagini.h"
#include "bank/ModInterscambio.h"
#include "bank/cDocumento.h"

#include <QSet>

namespace fuzz {

inline void BancaEdizione(cDocumento& d) {
    for (const QString& nome : ModEdizione::ArgomentiEdizione())
        d.Argomenti().Add(nome);
    d.SetNumRisposte(5);
}

// What a text shows after a trip through a format: Aiken holds it on one line.
inline QString Riletto(ModInterscambio::Formato formato, const QString& testo) {
    if (formato != ModInterscambio::Formato::Aiken)
        return testo;
    QStringList righe = testo.split(QStringLiteral("\r\n"));
    for (QString& riga : righe)
        riga = riga.trimmed();
    righe.removeAll(QString());
    return righe.join(u' ');
}

inline void VerificaUguali(ModInterscambio::Formato formato, const cQuesito& riletto, const cQuesito& q) {
    Verifica(riletto.VisualDescrizione() == Riletto(formato, q.VisualDescrizione()));
    for (int k = 1; k <= 5; ++k)
        Verifica(riletto.VisualRisposta(k) == Riletto(formato, q.VisualRisposta(k)));
    Verifica(riletto.RispostaCorretta == q.RispostaCorretta);
    // GIFT and CSV carry the explanation, only CSV the images.
    if (formato != ModInterscambio::Formato::Aiken)
        Verifica(riletto.VisualCommento() == q.VisualCommento());
    if (formato == ModInterscambio::Formato::Csv)
        Verifica(riletto.Immagini == q.Immagini);
    if (formato != ModInterscambio::Formato::Aiken)
        Verifica(riletto.Difficolta == q.Difficolta && riletto.IDGazzetta == q.IDGazzetta &&
                 riletto.Argomento->Descrizione == q.Argomento->Descrizione);
}

inline void ProvaImportazione(ModInterscambio::Formato formato, const uint8_t* data, size_t size) {
    using namespace ModInterscambio;
    const QByteArrayView dati(reinterpret_cast<const char*>(data), qsizetype(size));
    const Lettura lettura = Leggi(formato, dati);
    if (lettura.errore) {
        Verifica(!lettura.errore->motivo.isEmpty() && lettura.quesiti.isEmpty());
        return;
    }
    for (const QuesitoLetto& q : lettura.quesiti) {
        Verifica(q.riga > 0 && !q.domanda.isEmpty());
        Verifica(q.risposte.size() >= 2 && q.esatta >= 1 && q.esatta <= q.risposte.size());
        for (const QString& r : q.risposte)
            Verifica(!r.isEmpty());
        // An image path never leads out of the file's folder.
        for (const QString& i : q.immagini)
            Verifica(ModImmagini::MotivoPercorsoRifiutato(i).isEmpty() && !i.contains(u'\\'));
    }

    cDocumento banca;
    BancaEdizione(banca);
    Opzioni opzioni;
    opzioni.argomento = ModEdizione::ArgomentiEdizione().front();
    const Importazione importazione = Prepara(banca, lettura, opzioni);
    if (importazione.errore) {
        Verifica(importazione.quesiti.isEmpty());
        return;
    }
    // Every question kept shows exactly what the file says (up to what the display folds).
    QSet<qint64> saltati;
    for (const Reperto& r : importazione.saltati)
        saltati.insert(r.riga);
    qsizetype j = 0;
    for (const QuesitoLetto& l : lettura.quesiti) {
        if (saltati.contains(l.riga))
            continue;
        Verifica(j < importazione.quesiti.size());
        const cQuesito& q = *importazione.quesiti[j++];
        Verifica(q.VisualDescrizione() == FormaMostrata(l.domanda));
        for (int k = 1; k <= 5; ++k)
            Verifica(q.VisualRisposta(k) ==
                     (k <= l.risposte.size() ? FormaMostrata(l.risposte[k - 1]) : QString()));
        Verifica(q.RispostaCorretta == l.esatta && q.Argomento);
        Verifica(q.VisualCommento() == (l.commento.isEmpty() ? QString() : FormaMostrata(l.commento)));
        Verifica(q.Immagini.size() == l.immagini.size());
    }
    Verifica(j == importazione.quesiti.size());

    // Written out and read back: the same questions, nothing skipped.
    const Esportazione esportazione = Esporta(formato, importazione.quesiti);
    Verifica(esportazione.scritti + esportazione.esclusi.size() == importazione.quesiti.size());
    const Lettura riletta = Leggi(formato, esportazione.dati);
    Verifica(!riletta.errore && riletta.saltati.isEmpty());
    cDocumento vuota;
    BancaEdizione(vuota);
    // Read back with the categories the export wrote, but Aiken, which has none.
    if (formato != Formato::Aiken)
        opzioni.argomento.clear();
    const Importazione reimportata = Prepara(vuota, riletta, opzioni);
    Verifica(!reimportata.errore && reimportata.saltati.isEmpty());
    Verifica(reimportata.quesiti.size() == esportazione.scritti);
    j = 0;
    for (const cQuesitoPtr& q : importazione.quesiti) {
        bool escluso = false;
        for (const Escluso& e : esportazione.esclusi)
            escluso = escluso || e.quesito == q;
        if (!escluso)
            VerificaUguali(formato, *reimportata.quesiti[j++], *q);
    }
}

} // namespace fuzz
