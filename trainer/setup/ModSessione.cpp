/*
 * Builds the six lines of a session file and writes them, turning any failure into a message box.
 * RigheSessione converts the settings line to code page 1252 and passes it with the position and
 * QuesitiTest to ModFileSessione. SalvaSessione takes those lines and writes them under the given
 * name.
 */
#include "trainer/setup/ModSessione.h"

#include "bank/ModCodepage.h"
#include "bank/ModFileSessione.h"
#include "platform/core/cErrore.h"
#include "platform/UiServices.h"
#include "trainer/setup/ModGlobal.h"


QList<QByteArray> RigheSessione(qint32 posizione) {
    // Without extracted questions there is nothing to save; the error thrown reaches
    // SalvaSessione's catch.
    if (!QuesitiTest)
        throw cErrore(Err::ObjectRequired);
    return ModFileSessione::Righe(ModCodepage::ACp1252(RigaImpostazioni()), posizione, *QuesitiTest);
}

bool SalvaSessione(const QString& nomeFile, qint32 posizione) {
    QString descrizione;
    try {
        const QList<QByteArray> righe = RigheSessione(posizione);
        if (ModFileSessione::Scrivi(nomeFile, righe))
            return true;
        // A write that returns false is reported as a file-access error; an exception is reported
        // with its own description.
        descrizione = cErrore::DescrizioneStandard(Err::PathFileAccess);
    } catch (...) {
        descrizione = DescrizioneEccezione();
    }
    platform::ui::Messaggio(nullptr,
                            QStringLiteral("Errore inaspettato nella registrazione della sessione: ") +
                                descrizione + QStringLiteral("."),
                            platform::ui::Pulsanti::OK, platform::ui::Icona::Critico,
                            QStringLiteral("Pelmora"));
    return false;
}
