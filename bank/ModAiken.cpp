// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Aiken: the question on one or more lines, then its options "A. text" or "A) text" (2 to 5),
// then "ANSWER: X"; blank lines between questions.

#include "bank/ModInterscambioFormati.h"

#include <QRegularExpression>

namespace ModInterscambio {

namespace {

using Formati::Errore;
using Formati::Lettera;

// "A. text" / "A) text" (the text may be empty here: the reader says what is wrong with it).
bool Opzione(const QString& riga, QChar& lettera, QString& testo) {
    static const QRegularExpression re(QStringLiteral("^([A-Z])[.)](?:[ \\t]+(.*))?$"));
    const QRegularExpressionMatch m = re.match(riga);
    if (!m.hasMatch())
        return false;
    lettera = m.captured(1)[0];
    testo = m.captured(2).trimmed();
    return true;
}

bool RigaAnswer(const QString& riga) {
    return riga.startsWith(QLatin1String("ANSWER:"), Qt::CaseInsensitive);
}

} // namespace

Lettura LeggiAiken(QByteArrayView dati) {
    Lettura esito;
    QStringList righe;
    if (!Formati::Righe(dati, righe, esito.errore))
        return esito;

    enum class Stato { Fuori, Testo, Opzioni } stato = Stato::Fuori;
    QuesitoLetto q;
    QStringList testo;

    for (qsizetype i = 0; i < righe.size(); ++i) {
        const qint64 n = i + 1;
        const QString riga = righe[i].trimmed();
        QChar lettera;
        QString opzione;
        const bool eOpzione = Opzione(riga, lettera, opzione);
        switch (stato) {
        case Stato::Fuori:
            if (riga.isEmpty())
                break;
            if (RigaAnswer(riga))
                return Errore(n, QStringLiteral("\"ANSWER:\" senza domanda"));
            if (eOpzione && lettera == u'A')
                return Errore(n, QStringLiteral("opzione A senza il testo della domanda"));
            q = QuesitoLetto{};
            q.riga = n;
            // Lines of the question keep their inner blanks; the text as a whole is trimmed.
            testo = QStringList{righe[i]};
            stato = Stato::Testo;
            break;
        case Stato::Testo:
            if (riga.isEmpty())
                return Errore(
                    n, QStringLiteral("riga vuota prima delle opzioni della domanda iniziata alla riga %1")
                           .arg(q.riga));
            if (RigaAnswer(riga))
                return Errore(n, QStringLiteral("\"ANSWER:\" senza opzioni"));
            if (eOpzione && lettera == u'A') {
                q.domanda = testo.join(u'\n').trimmed();
                if (opzione.isEmpty())
                    return Errore(n, QStringLiteral("opzione A vuota"));
                q.risposte.append(opzione);
                stato = Stato::Opzioni;
            } else {
                // A line such as "E. coli ..." before the first option is part of the question.
                testo.append(righe[i]);
            }
            break;
        case Stato::Opzioni:
            if (riga.isEmpty())
                return Errore(n,
                              QStringLiteral("manca la riga \"ANSWER:\" della domanda iniziata alla riga %1")
                                  .arg(q.riga));
            if (RigaAnswer(riga)) {
                const QString risposta = riga.mid(7).trimmed();
                const int slot = Formati::Slot(risposta);
                if (q.risposte.size() < 2)
                    return Errore(n, QStringLiteral("servono almeno due opzioni"));
                if (slot < 1 || slot > q.risposte.size())
                    return Errore(n, QStringLiteral("la risposta \"%1\" non è tra le opzioni A-%2")
                                         .arg(risposta, Lettera(int(q.risposte.size()))));
                q.esatta = slot;
                esito.quesiti.append(q);
                stato = Stato::Fuori;
                break;
            }
            if (!eOpzione)
                return Errore(
                    n, QStringLiteral("riga inattesa tra le opzioni: serve \"%1. testo\" o \"ANSWER: X\"")
                           .arg(Lettera(int(q.risposte.size()) + 1)));
            if (q.risposte.size() == 5)
                return Errore(n, QStringLiteral("al massimo 5 opzioni"));
            if (lettera != Lettera(int(q.risposte.size()) + 1)[0])
                return Errore(n, QStringLiteral("opzione %1 fuori ordine: attesa %2")
                                     .arg(lettera)
                                     .arg(Lettera(int(q.risposte.size()) + 1)));
            if (opzione.isEmpty())
                return Errore(n, QStringLiteral("opzione %1 vuota").arg(lettera));
            q.risposte.append(opzione);
            break;
        }
    }
    if (stato != Stato::Fuori)
        return Errore(q.riga, QStringLiteral("manca la riga \"ANSWER:\" della domanda"));
    return esito;
}

namespace Formati {

Esportazione ScriviAiken(const QList<cQuesitoPtr>& quesiti) {
    return Scrivi(quesiti, QString(), [](const cQuesito&, const Mostrata& m, QString& motivo) {
        const QStringList righe = m.domanda.split(QStringLiteral("\r\n"));
        for (const QString& riga : righe) {
            QChar lettera;
            QString opzione;
            const QString t = riga.trimmed();
            if (t.isEmpty())
                motivo = QStringLiteral("la domanda ha una riga vuota, che in Aiken chiude il quesito");
            else if (RigaAnswer(t) || (Opzione(t, lettera, opzione) && lettera == u'A'))
                motivo =
                    QStringLiteral("una riga della domanda (\"%1\") verrebbe letta come opzione o risposta")
                        .arg(t);
            if (!motivo.isEmpty())
                return QString();
        }
        for (int k = 0; k < m.risposte.size(); ++k)
            if (m.risposte[k].contains(u'\n') || m.risposte[k].contains(u'\r')) {
                motivo = QStringLiteral("la risposta %1 va a capo, e in Aiken un'opzione sta su una riga")
                             .arg(Lettera(k + 1));
                return QString();
            }
        QString out = righe.join(u'\n') + u'\n';
        for (int k = 0; k < m.risposte.size(); ++k)
            out += Lettera(k + 1) + QStringLiteral(". ") + m.risposte[k] + u'\n';
        return out + QStringLiteral("ANSWER: ") + Lettera(m.esatta) + QStringLiteral("\n\n");
    });
}

} // namespace Formati

} // namespace ModInterscambio
