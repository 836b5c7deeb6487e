#include "trainer/setup/ModSessione.h"

#include "bank/ModCodepage.h"
#include "bank/cErrore.h"
#include "platform/UiServices.h"
#include "trainer/setup/ModGlobal.h"

#include <QSaveFile>

namespace {
const QByteArray kIntestazione = QByteArrayLiteral("pelmora QRV27 SaveFile");

// Writes the lines, each with CR LF, through a safe save. QSaveFile::commit() does not report a
// flush that failed half way (a full disk, a file size limit) and would put the short file in
// place of a good session: the flush is checked first, and on any failure the previous file
// stays as it was.
bool scriviSicuro(const QString& path, const QList<QByteArray>& righe) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray& r : righe) {
        if (f.write(r) != r.size() || f.write("\r\n", 2) != 2) {
            f.cancelWriting();
            return false;
        }
    }
    if (!f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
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
        if (scriviSicuro(nomeFile, righe))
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
