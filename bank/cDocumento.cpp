#include "bank/cDocumento.h"

#include "bank/ModCodepage.h"
#include "bank/ModFileTesto.h"
#include "bank/ModNumeri.h"
#include "platform/core/cErrore.h"
#include "bank/cRecordBase.h"
#include "platform/core/DataFolders.h"
#include "platform/core/SafeFile.h"

#include <QFile>

namespace {

bool numero(QByteArrayView s, qint32& out) {
    return ModNumeri::LeggiIntero32(s, out) == 0;
}

enum class Tag { Nessuno, AM, NR, QI, QD, R };

Tag tagDi(QByteArrayView riga, int& slot) {
    if (riga.size() < 3 || riga[2] != ':')
        return Tag::Nessuno;
    const char a = riga[0], b = riga[1];
    if (a == 'A' && b == 'M')
        return Tag::AM;
    if (a == 'N' && b == 'R')
        return Tag::NR;
    if (a == 'Q' && b == 'I')
        return Tag::QI;
    if (a == 'Q' && b == 'D')
        return Tag::QD;
    if (a == 'R' && b >= '1' && b <= '5') {
        slot = b - '0';
        return Tag::R;
    }
    return Tag::Nessuno;
}

} // namespace

cDocumento::cDocumento() {
    m_quesiti.NumRisposte = m_numRisposte;
}

void cDocumento::SetNumRisposte(qint32 n) {
    m_numRisposte = n;
    m_quesiti.NumRisposte = n;
}

void cDocumento::Clear() {
    m_argomenti.Clear();
    m_quesiti.Clear();
    SetNumRisposte(4);
}

void cDocumento::LoadFromText(const QString& path, const Osservatore& osservatore) {
    Clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // A rough count of questions from the file size keeps the code index from rehashing.
    m_quesiti.Reserve(qsizetype(qMin<qint64>(f.size() / 400, 10'000'000)));

    auto avvisa = [&](qint64 riga, const char* motivo) {
        if (osservatore)
            osservatore(riga, QString::fromUtf8(motivo));
    };

    ModFileTesto::cLettoreRighe lettore(f);
    QByteArrayView riga;
    qint32 contatore = 0;
    cQuesito* corrente = nullptr;
    while (lettore.Prossima(riga)) {
        int slot = 0;
        const Tag tag = tagDi(riga, slot);
        const QByteArrayView valore = riga.size() > 3 ? riga.sliced(3) : QByteArrayView();
        const qint64 n = lettore.NumeroRiga();
        switch (tag) {
        case Tag::AM:
            m_argomenti.Add(ModCodepage::DaCp1252(valore));
            break;
        case Tag::NR: {
            qint32 v;
            if (numero(valore, v))
                SetNumRisposte(v);
            else
                avvisa(n, "valore di \"NR:\" non numerico");
            break;
        }
        case Tag::QI: {
            ++contatore;
            try {
                corrente = m_quesiti.Add(contatore).get();
            } catch (const cErrore&) {
                corrente = nullptr;
                avvisa(n, "codice del quesito duplicato");
                break;
            }
            // Each field stands alone: a bad one keeps its previous value (0, or no topic).
            QList<QByteArrayView> campi;
            qsizetype inizio = 0;
            for (qsizetype i = 0; i <= valore.size() && campi.size() < 4; ++i) {
                if (i == valore.size() || valore[i] == ',') {
                    campi.append(valore.sliced(inizio, i - inizio));
                    inizio = i + 1;
                }
            }
            qint32 v;
            if (campi.size() > 0 && numero(campi[0], v))
                corrente->IDGazzetta = v;
            else
                avvisa(n, "\"QI:\": numero di gazzetta mancante o non numerico");
            if (campi.size() > 1 && numero(campi[1], v)) {
                if (cArgomentoPtr a = m_argomenti.SafeItem(v))
                    corrente->Argomento = a;
                else
                    avvisa(n, "\"QI:\": argomento non ancora dichiarato");
            } else {
                avvisa(n, "\"QI:\": argomento mancante o non numerico");
            }
            if (campi.size() > 2 && numero(campi[2], v))
                corrente->Difficolta = v;
            else
                avvisa(n, "\"QI:\": difficoltà mancante o non numerica");
            if (campi.size() > 3 && numero(campi[3], v)) {
                corrente->RispostaCorretta = v;
                if (v < 1 || v > m_numRisposte)
                    avvisa(n, "\"QI:\": risposta corretta fuori intervallo");
            } else {
                avvisa(n, "\"QI:\": risposta corretta mancante o non numerica");
            }
            break;
        }
        case Tag::QD:
            if (corrente)
                corrente->Descrizione = valore.toByteArray();
            else
                avvisa(n, "testo prima del primo \"QI:\"");
            break;
        case Tag::R:
            if (corrente)
                corrente->SetRisposta(slot, valore.toByteArray());
            else
                avvisa(n, "risposta prima del primo \"QI:\"");
            break;
        case Tag::Nessuno:
            if (!riga.trimmed().isEmpty())
                avvisa(n, "etichetta sconosciuta");
            break;
        }
    }
}

void cDocumento::LoadArgomentiFromText(const QString& nomeFile) {
    m_argomenti.Clear();
    QFile f(platform::InBankFolder(nomeFile));
    if (!f.open(QIODevice::ReadOnly))
        return;
    ModFileTesto::cLettoreRighe lettore(f, 64 * 1024);
    QByteArrayView riga;
    bool iniziato = false;
    while (lettore.Prossima(riga)) {
        if (riga.startsWith("AM:")) {
            m_argomenti.Add(ModCodepage::DaCp1252(riga.sliced(3)));
            iniziato = true;
        } else if (iniziato) {
            break;
        }
    }
}

bool cDocumento::SaveToFile(const QString& path) const {
    platform::SafeFile f(path);
    if (!f.Open())
        return false;
    QByteArray buf;
    auto riga = [&](const char* tag, QByteArrayView valore) {
        buf.append(tag);
        buf.append(valore);
        buf.append("\r\n");
    };
    for (const cArgomentoPtr& a : m_argomenti)
        riga("AM:", ModCodepage::ACp1252(a->Descrizione));
    if (m_numRisposte != 4)
        riga("NR:", QByteArray::number(m_numRisposte));
    static const char* const kRisposte[] = {"R1:", "R2:", "R3:", "R4:", "R5:"};
    for (const cQuesitoPtr& q : m_quesiti) {
        if (!q->Argomento)
            return false; // nothing replaces the previous file when the document cannot be written whole
        const QByteArray qi =
            QByteArray::number(q->IDGazzetta) + ',' + QByteArray::number(q->Argomento->Codice) + ',' +
            QByteArray::number(q->Difficolta) + ',' + QByteArray::number(q->RispostaCorretta);
        riga("QI:", qi);
        riga("QD:", q->Descrizione);
        for (int k = 1; k <= 5; ++k)
            riga(kRisposte[k - 1], q->Risposta(k));
        if (buf.size() > (1 << 20)) {
            if (!f.Write(buf))
                return false;
            buf.clear();
        }
    }
    return f.Write(buf) && f.Commit();
}

void cDocumento::InitializeRecordBase(const QString& path) const {
    if (QFile::exists(path)) {
        QFile::setPermissions(path,
                              QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QFile::remove(path);
    }
    cRecordBase store;
    if (!store.CreateNew(path))
        return;
    try {
        // Writing the last record extends the file with all-zero records before it.
        if (m_quesiti.Count() > 0)
            store.ClearRecord(m_quesiti.Count());
    } catch (const cErrore&) {
        // A store that cannot be written is reported by nobody: readers see zeros.
    }
}
