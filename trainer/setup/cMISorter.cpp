#include "trainer/setup/cMISorter.h"

#include "bank/ModEdizione.h"
#include "bank/cErrore.h"
#include "bank/cQuesito.h"

namespace {

// Marks a question as on the wrong-answer list.
constexpr qint32 EsitoErrato = 2;
// K1 of the questions marked as wrong: more wrong answers give a smaller key.
constexpr qint64 BaseErrate = 500000;
// K1 of the unmarked questions under "wrong first": after every marked one.
constexpr qint64 DopoErrate = 1000000;

QString Cifre7(qint64 n) {
    const QString cifre = QString::number(n < 0 ? -n : n).rightJustified(7, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + cifre : cifre;
}

} // namespace

QString ChiaveOrdine(qint64 k1, qint64 k2) {
    return Cifre7(k1) + Cifre7(k2);
}

cRecordSpec cMISorter::Statistica(const cQuesito& oQuesito) const {
    if (!RecordBase || !RecordBase->Initialized())
        return {};
    try {
        return RecordBase->ReadRecord(oQuesito.Codice);
    } catch (const cErrore& e) {
        // A store closed under us, or a code that has no record: a record of zeros.
        if (e.Numero() == Err::BadFileNumber || e.Numero() == Err::BadRecordNumber)
            return {};
        throw;
    }
}

QString cMISorter::GetOrder(const cQuesito& oQuesito) {
    if (oQuesito.Difficolta == ModEdizione::DifficoltaAnnullato)
        return ChiaveSalta();
    const cRecordSpec r = Statistica(oQuesito);
    const bool errata = r.bnUltimoEsito == EsitoErrato;
    if (SoloErrate) {
        if (!errata)
            return ChiaveSalta();
        return ChiaveOrdine(BaseErrate - r.nSbagliate, r.nVisualizzate);
    }
    if (PrimaErrate) {
        if (errata)
            return ChiaveOrdine(BaseErrate - r.nSbagliate, r.nVisualizzate);
        return ChiaveOrdine(DopoErrate, r.nVisualizzate);
    }
    return ChiaveOrdine(r.nVisualizzate, 0);
}
