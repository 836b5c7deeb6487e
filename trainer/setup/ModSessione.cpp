#include "trainer/setup/ModSessione.h"

#include "bank/ModCodepage.h"
#include "bank/ModFileTesto.h"
#include "bank/cErrore.h"
#include "platform/UiServices.h"
#include "trainer/setup/ModGlobal.h"

namespace {
const QByteArray kIntestazione = QByteArrayLiteral("pelmora QRV27 SaveFile");
} // namespace

QList<QByteArray> RigheSessione(qint32 posizione) {
    if (!QuesitiTest)
        throw cErrore(Err::ObjectRequired);
    QByteArray codici;
    codici.reserve(QuesitiTest->Count() * 7);
    for (const cQuesitoPtr& q : *QuesitiTest) {
        codici += QByteArray::number(q->Codice);
        codici += ';';
    }
    return {kIntestazione,
            ModCodepage::ACp1252(RigaImpostazioni()),
            QByteArray::number(posizione),
            codici,
            QuesitiTest->RisposteDate(),
            QuesitiTest->RisposteCorrette()};
}

bool SalvaSessione(const QString& nomeFile, qint32 posizione) {
    QString descrizione;
    try {
        const QList<QByteArray> righe = RigheSessione(posizione);
        QString dettaglio;
        if (ModFileTesto::ScriviRighe(nomeFile, righe, &dettaglio))
            return true;
        descrizione = cErrore::DescrizioneStandard(Err::PathFileAccess);
    } catch (const cErrore& e) {
        descrizione = e.Descrizione();
    } catch (const std::exception& e) {
        descrizione = QString::fromLocal8Bit(e.what());
    }
    platform::ui::Messaggio(nullptr,
                            QStringLiteral("Errore inaspettato nella registrazione della sessione: ") +
                                descrizione + QStringLiteral("."),
                            platform::ui::Pulsanti::OK, platform::ui::Icona::Critico,
                            QStringLiteral("Pelmora"));
    return false;
}
