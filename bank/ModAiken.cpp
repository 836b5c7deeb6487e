// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Aiken: the question, then its options "A. text" or "A) text" (the blank after the mark may be
// missing, as Moodle allows), then "ANSWER: X". Blank lines are passed over wherever they stand,
// as Moodle passes them over. A question may go on over several lines (Moodle keeps only its
// last one): a clinical case keeps its first lines here.

#include "bank/ModInterscambioFormati.h"

#include <QRegularExpression>

namespace ModInterscambio {

namespace {

using Formati::Errore;
using Formati::Lettera;

// "A. text" / "A) text" (the text may be empty here: the reader says what is wrong with it).
bool Opzione(const QString& riga, QChar& lettera, QString& testo) {
    static const QRegularExpression re(QStringLiteral("^([A-Z])[.)][ \\t]?(.*)$"));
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

namespace Formati {

std::optional<Reperto> LeggiAiken(cRighe& righe, IVisitatore& visitatore) {
    enum class Stato { Fuori, Testo, Opzioni } stato = Stato::Fuori;
    QuesitoLetto q;
    QString testo;
    QString saltato; // why the question being read will be skipped

    QString grezza;
    while (righe.Prossima(grezza)) {
        const qint64 n = righe.Numero();
        const QString riga = grezza.trimmed();
        if (riga.isEmpty())
            continue;
        QChar lettera;
        QString opzione;
        const bool eOpzione = Opzione(riga, lettera, opzione);
        switch (stato) {
        case Stato::Fuori:
            if (RigaAnswer(riga))
                return Errore(n, QStringLiteral("\"ANSWER:\" senza domanda"));
            if (eOpzione && lettera == u'A')
                return Errore(n, QStringLiteral("opzione A senza il testo della domanda"));
            q = QuesitoLetto{};
            q.riga = n;
            saltato.clear();
            // Lines of the question keep their inner blanks; the text as a whole is trimmed.
            testo = grezza;
            stato = Stato::Testo;
            break;
        case Stato::Testo:
            if (RigaAnswer(riga))
                return Errore(n, QStringLiteral("\"ANSWER:\" senza opzioni"));
            if (eOpzione && lettera == u'A') {
                q.domanda = testo.trimmed();
                if (opzione.isEmpty())
                    return Errore(n, QStringLiteral("opzione A vuota"));
                q.risposte.append(opzione);
                stato = Stato::Opzioni;
            } else {
                // A line such as "E. coli ..." before the first option is part of the question.
                testo += u'\n' + grezza;
                if (testo.size() > kMassimoQuesito)
                    return Errore(q.riga,
                                  QStringLiteral("quesito di oltre %1 caratteri").arg(kMassimoQuesito));
            }
            break;
        case Stato::Opzioni:
            if (RigaAnswer(riga)) {
                const QString risposta = riga.mid(7).trimmed();
                const qsizetype opzioni = q.risposte.size();
                const int slot =
                    risposta.size() == 1 && risposta[0].toUpper() >= u'A' && risposta[0].toUpper() <= u'Z'
                        ? risposta[0].toUpper().unicode() - u'A' + 1
                        : 0;
                if (opzioni < 2)
                    return Errore(n, QStringLiteral("servono almeno due opzioni"));
                if (slot < 1 || slot > opzioni)
                    return Errore(n, QStringLiteral("la risposta \"%1\" non è tra le opzioni A-%2")
                                         .arg(risposta, Lettera(int(opzioni))));
                stato = Stato::Fuori;
                if (!saltato.isEmpty()) {
                    visitatore.Saltato({q.riga, saltato});
                    break;
                }
                q.esatta = slot;
                visitatore.Quesito(std::move(q));
                break;
            }
            if (!eOpzione)
                return Errore(n,
                              QStringLiteral("riga inattesa tra le opzioni della domanda iniziata alla riga "
                                             "%1: serve \"%2. testo\" o \"ANSWER: X\"")
                                  .arg(q.riga)
                                  .arg(Lettera(int(q.risposte.size()) + 1)));
            if (lettera != QChar(char16_t(u'A' + q.risposte.size())))
                return Errore(n, QStringLiteral("opzione %1 fuori ordine: attesa %2")
                                     .arg(lettera)
                                     .arg(QChar(char16_t(u'A' + q.risposte.size()))));
            if (opzione.isEmpty())
                return Errore(n, QStringLiteral("opzione %1 vuota").arg(lettera));
            // Moodle takes more options; the bank has five answers at most.
            q.risposte.append(opzione);
            if (q.risposte.size() > 5)
                saltato = QStringLiteral("%1 opzioni, al massimo 5").arg(q.risposte.size());
            break;
        }
    }
    if (righe.Errore())
        return righe.Errore();
    if (stato != Stato::Fuori)
        return Errore(q.riga, QStringLiteral("manca la riga \"ANSWER:\" della domanda"));
    return std::nullopt;
}

Esportazione ScriviAiken(const QList<cQuesitoPtr>& quesiti) {
    // One line a question and a line an option, as Moodle writes them: a line break is a blank.
    const auto suUnaRiga = [](const QString& testo) {
        QStringList parti = testo.split(QStringLiteral("\r\n"));
        for (QString& p : parti)
            p = p.trimmed();
        parti.removeAll(QString());
        return parti.join(u' ');
    };
    return Scrivi(quesiti, QString(), [&](const cQuesito&, const Mostrata& m, QString& motivo) {
        const QString domanda = suUnaRiga(m.domanda);
        QChar lettera;
        QString opzione;
        if (RigaAnswer(domanda) || (Opzione(domanda, lettera, opzione) && lettera == u'A')) {
            motivo =
                QStringLiteral("la domanda (\"%1\") verrebbe letta come opzione o risposta").arg(domanda);
            return QString();
        }
        QString out = domanda + u'\n';
        for (int k = 0; k < m.risposte.size(); ++k)
            out += Lettera(k + 1) + QStringLiteral(". ") + suUnaRiga(m.risposte[k]) + u'\n';
        return out + QStringLiteral("ANSWER: ") + Lettera(m.esatta) + QStringLiteral("\n\n");
    });
}

} // namespace Formati

} // namespace ModInterscambio
