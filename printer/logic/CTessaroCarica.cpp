// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The loading half of CTessaro: the handed-off test back into question records.
#include "bank/ModCodepage.h"
#include "bank/ModEdizione.h"
#include "bank/ModFileSessione.h"
#include "bank/cDocumento.h"
#include "platform/core/DataFolders.h"
#include "platform/core/cErrore.h"
#include "printer/logic/CTessaro.h"

#include <QFileInfo>
#include <limits>
#include <optional>
#include <vector>

namespace tessaro {

namespace {

// Reads the next line or throws InputPastEnd. The message gives NumeroRiga() + 1 as the line where
// the file ends, so callers never have to check for a short file themselves.
QByteArray rigaObbligatoria(ModFileSessione::cLettore& lettore, const QString& nomeFile) {
    QByteArray riga;
    if (!lettore.Prossima(riga))
        throw cErrore(Err::InputPastEnd,
                      QStringLiteral("%1: il file finisce alla riga %2, ne servono quattro")
                          .arg(nomeFile)
                          .arg(lettore.NumeroRiga() + 1));
    return riga;
}

// An element of the code line: false when it is empty or not a whole number.
bool codiceDaElemento(const QByteArray& elemento, qint32& codice) {
    // Blanks around an element are ignored. An element that is blank or not a number returns false
    // and is dropped by the caller, not reported.
    const QByteArray t = elemento.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        return false;
    // The text is parsed as 64-bit so that a number too large for qint32 is reported as Overflow
    // instead of being dropped. For example, "3000000000" is above 2147483647 and throws, while
    // "abc" simply returns false.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw cErrore(Err::Overflow,
                      QStringLiteral("codice di quesito %1 fuori intervallo").arg(QString::fromLatin1(t)));
    codice = qint32(v);
    return true;
}

} // namespace

QString NomeBancaSicuro(const QString& nome) {
    // Anything that could reach outside the bank folder gives the empty text: either separator, a
    // drive colon, "." or "..", or a NUL. For example, "../x" gives the empty text, while "banca"
    // is returned unchanged.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome == QLatin1String(".") || nome == QLatin1String("..") || nome.contains(QLatin1Char(':')) ||
        nome.contains(QChar(0)))
        return QString();
    return nome;
}

void CTessaro::CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle) {
    // The list is cleared first, so an unrecognised file or any throw leaves no questions from a
    // previous load.
    m_quesiti.Clear();
    m_quesiti.NumRisposte = 5;

    // The reader is held in an optional so that its opening error can be replaced. A file that
    // exists gives PathFileAccess; a missing one gives FileNotFound.
    std::optional<ModFileSessione::cLettore> apertura;
    try {
        apertura.emplace(sNomeFile);
    } catch (const cErrore&) {
        throw cErrore(QFileInfo::exists(sNomeFile) ? Err::PathFileAccess : Err::FileNotFound,
                      QStringLiteral("impossibile leggere il file di passaggio \"%1\"").arg(sNomeFile));
    }
    ModFileSessione::cLettore& lettore = *apertura;

    const QByteArray intestazione = rigaObbligatoria(lettore, sNomeFile);
    // An unrecognised header skips the whole block. The list stays empty, and the shuffle below
    // then runs on no questions.
    if (ModFileSessione::Riconosci(intestazione) == ModFileSessione::Intestazione::Attuale) {
        const QList<QByteArray> campi = ModFileSessione::Campi(rigaObbligatoria(lettore, sNomeFile));
        // The settings line must have the bank field at index CampoBanca, or there is no bank name
        // to read.
        if (campi.size() <= ModFileSessione::CampoBanca)
            throw cErrore(
                Err::SubscriptOutOfRange,
                QStringLiteral("%1: la riga delle impostazioni ha %2 campi, il nome della banca è il terzo")
                    .arg(sNomeFile)
                    .arg(campi.size()));
        const QString nomeBanca = ModCodepage::DaCp1252(campi.at(ModFileSessione::CampoBanca)).trimmed();
        rigaObbligatoria(lettore, sNomeFile); // position of the question on screen: not needed
        const QList<QByteArray> codici = ModFileSessione::Codici(rigaObbligatoria(lettore, sNomeFile));

        std::vector<qint32> numeri;
        numeri.reserve(size_t(codici.size()));
        for (const QByteArray& elemento : codici) {
            qint32 codice = 0;
            // Codes keep the order of the line, which becomes the order of the test; unusable
            // elements leave no gap.
            if (codiceDaElemento(elemento, codice))
                numeri.push_back(codice);
        }

        // The bank is always taken from the bank folder, whatever the file says. Only the
        // questions of the test are kept of it.
        cDocumento documento;
        const QString nomeSicuro = NomeBancaSicuro(nomeBanca);
        // An unsafe name leaves documento unloaded, and it then goes through the topic-count check
        // below like any other bank.
        if (!nomeSicuro.isEmpty())
            documento.LoadQuesiti(platform::InBankFolder(nomeSicuro), numeri);
        // The path is stored before the check, so it is set even when the check throws.
        m_percorsoBanca = documento.Percorso();
        if (documento.Argomenti().Count() != ModEdizione::NumeroArgomenti)
            throw cErrore(Err::FileNotFound, QStringLiteral("la banca \"%1\" ha %2 argomenti invece di %3")
                                                 .arg(nomeBanca)
                                                 .arg(documento.Argomenti().Count())
                                                 .arg(ModEdizione::NumeroArgomenti));

        m_quesiti.Reserve(qsizetype(numeri.size()));
        for (const qint32 codice : numeri) {
            const cQuesitoPtr quesito = documento.Quesiti().ItemByCodice(codice);
            if (!quesito)
                throw cErrore(
                    Err::ObjectRequired,
                    QStringLiteral("il quesito %1 non è nella banca \"%2\"").arg(codice).arg(nomeBanca));
            m_quesiti.AddObject(quesito);
        }
    }
    // The hand-off file is closed before the answers are mixed.
    apertura.reset();

    if (bShuffle)
        m_quesiti.ShuffleAnswers();
}

} // namespace tessaro
