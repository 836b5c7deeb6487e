// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a bank file: the reader must skip what it cannot use without crashing, and
// whatever it accepted must survive a write and a second read unchanged.

#include "FuzzFile.h"

#include "bank/ModImmagini.h"
#include "bank/cDocumento.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// Every field a reading gives a question, compared one by one (joining them into one text for the
// comparison, as the question's serial form does, cost an eighth of each input).
bool stessiCampi(const cQuesito& a, const cQuesito& b) {
    if (a.Codice != b.Codice || a.RispostaCorretta != b.RispostaCorretta ||
        a.RispostaData != b.RispostaData || a.Difficolta != b.Difficolta || a.IDGazzetta != b.IDGazzetta ||
        a.Descrizione != b.Descrizione)
        return false;
    for (int s = 1; s <= 5; ++s)
        if (a.Risposta(s) != b.Risposta(s))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::ScriviInput(QStringLiteral("bank.bin"), data, size);
    cDocumento doc;
    qint64 ultimaRiga = 0;
    doc.LoadFromText(path, [&](qint64 riga, const QString& motivo) {
        // Reports come in file order and always say why.
        fuzz::Verifica(riga >= ultimaRiga && riga >= 1 && !motivo.isEmpty());
        ultimaRiga = riga;
    });
    fuzz::Verifica(doc.Quesiti().NumRisposte == doc.NumRisposte());

    qint32 atteso = 0;
    QStringList visti;
    for (const cQuesitoPtr& q : doc.Quesiti()) {
        fuzz::Verifica(q->Codice == ++atteso);
        visti.append(q->VisualDescrizione());
        for (int s = 1; s <= 5; ++s)
            visti.append(q->VisualRisposta(s));
        q->VisualCommento();
        // An image name from the file never leads out of the images folder beside the bank.
        for (const QByteArray& nome : q->Immagini) {
            const QString file = doc.PercorsoImmagine(nome);
            fuzz::Verifica(file.isEmpty() || QFileInfo(file).absolutePath() == ModImmagini::CartellaDi(path));
        }
    }

    // The questions outlive their document, and show the same texts once it is gone.
    {
        cQuesiti tenuti;
        {
            cDocumento altro;
            altro.LoadFromText(path);
            tenuti = altro.Quesiti().GetFirstN(altro.Quesiti().Count());
        }
        fuzz::Verifica(tenuti.Count() == doc.Quesiti().Count());
        qsizetype i = 0;
        for (const cQuesitoPtr& q : tenuti) {
            fuzz::Verifica(q->VisualDescrizione() == visti[i++]);
            for (int s = 1; s <= 5; ++s)
                fuzz::Verifica(q->VisualRisposta(s) == visti[i++]);
        }
    }

    // Readings of a part give the same questions as the whole reading, less what they leave out:
    // every question without texts, then some of them read where that reading found them, and
    // some read through the file with their questions' texts only.
    {
        cDocumento luoghi;
        luoghi.LoadSenzaTesti(path);
        fuzz::Verifica(luoghi.Quesiti().Count() == doc.Quesiti().Count());
        fuzz::Verifica(luoghi.Argomenti().Count() == doc.Argomenti().Count());
        fuzz::Verifica(!luoghi.SaveToFile(fuzz::Cartella().filePath(QStringLiteral("part.bin"))));
        std::vector<qint32> codici;
        for (int c = 1; c <= doc.Quesiti().Count() + 1; c += 1 + (c + int(size)) % 3)
            codici.push_back(c);
        codici.push_back(0);
        cDocumento qui, domande;
        qui.LoadQuesiti(path, codici, true, &luoghi);
        domande.LoadQuesiti(path, codici, false);
        for (int i = 1; i <= doc.Quesiti().Count(); ++i) {
            const cQuesitoPtr a = doc.Quesiti().Item(i), b = luoghi.Quesiti().Item(i);
            fuzz::Verifica(b->Codice == a->Codice && b->IDGazzetta == a->IDGazzetta &&
                           b->Difficolta == a->Difficolta && b->RispostaCorretta == a->RispostaCorretta &&
                           b->Descrizione.isEmpty() && b->Risposta(1).isEmpty());
            fuzz::Verifica((a->Argomento ? a->Argomento->Codice : 0) ==
                           (b->Argomento ? b->Argomento->Codice : 0));
        }
        fuzz::Verifica(qui.Quesiti().Count() == domande.Quesiti().Count());
        for (int i = 1; i <= qui.Quesiti().Count(); ++i) {
            const cQuesitoPtr q = qui.Quesiti().Item(i), d = domande.Quesiti().Item(i);
            const cQuesitoPtr a = doc.Quesiti().ItemByCodice(q->Codice);
            fuzz::Verifica(a && d->Codice == q->Codice && stessiCampi(*q, *a));
            fuzz::Verifica(q->Commento == a->Commento && q->Immagini == a->Immagini);
            fuzz::Verifica(d->Descrizione == a->Descrizione && d->Risposta(1).isEmpty());
        }
    }

    const QString copia = fuzz::Cartella().filePath(QStringLiteral("copy.bin"));
    if (!doc.SaveToFile(copia))
        return 0;
    cDocumento riletto;
    riletto.LoadFromText(copia);
    fuzz::Verifica(riletto.Argomenti().Count() == doc.Argomenti().Count());
    fuzz::Verifica(riletto.Quesiti().Count() == doc.Quesiti().Count());
    fuzz::Verifica(riletto.NumRisposte() == doc.NumRisposte());
    for (int i = 1; i <= doc.Argomenti().Count(); ++i)
        fuzz::Verifica(riletto.Argomenti().Item(i)->Descrizione == doc.Argomenti().Item(i)->Descrizione);
    for (int i = 1; i <= doc.Quesiti().Count(); ++i) {
        const cQuesitoPtr a = doc.Quesiti().Item(i), b = riletto.Quesiti().Item(i);
        fuzz::Verifica(stessiCampi(*a, *b));
        fuzz::Verifica(a->Commento == b->Commento && a->Immagini == b->Immagini);
        fuzz::Verifica(b->Argomento && b->Argomento->Codice == a->Argomento->Codice);
    }
    return 0;
}
