// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/ModNote.h"

#include "bank/ModEncoding.h"
#include "bank/cQuesito.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cStorico.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QVariant>

namespace ModNote {

// The key is the SHA-256 of the UTF-8 bytes of the decoded and trimmed text, written as lowercase
// hex. The same text under another code, or with other blanks around it, gives the same key. Any
// change inside the text gives a new key.
QString ChiaveQuesito(const cQuesito& q) {
    const QByteArray testo = ModEncoding::DecodeText(q.Descrizione).trimmed().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(testo, QCryptographicHash::Sha256).toHex());
}

cNota NotaPer(const cQuesito& q, const QString& banca, const QString& testo) {
    cNota n;
    n.Chiave = ChiaveQuesito(q);
    n.Banca = banca;
    n.Codice = q.Codice;
    n.IDGazzetta = q.IDGazzetta;
    // Domanda keeps the same trimmed text the key was made from, so a listing shows what was
    // hashed.
    n.Domanda = ModEncoding::DecodeText(q.Descrizione).trimmed();
    n.Testo = testo;
    // Quando is the time of this call, not of the later write.
    n.Quando = QDateTime::currentDateTime();
    return n;
}

bool Scrivi(cStorico& storico, const cNota& nota) {
    QSqlQuery q(storico.Database());
    // A text made only of whitespace deletes the row instead of storing an empty note. Deleting a
    // key that has no row still succeeds.
    if (nota.Testo.trimmed().isEmpty()) {
        if (!q.prepare(QStringLiteral("DELETE FROM note WHERE question_key = ?")))
            return false;
        q.addBindValue(nota.Chiave);
        return q.exec();
    }
    // One statement either inserts the row or, when the key is already there, overwrites every
    // column except the key. Saving again from a new edition therefore moves the note to the new
    // bank and code.
    if (!q.prepare(QStringLiteral(
            "INSERT INTO note (question_key, bank, codice, gazzetta, question, note, updated_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (question_key) DO UPDATE SET bank = excluded.bank,"
            " codice = excluded.codice, gazzetta = excluded.gazzetta, question = excluded.question,"
            " note = excluded.note, updated_at = excluded.updated_at")))
        return false;
    // The bind order must follow the seven columns of the INSERT list.
    for (const QVariant& v :
         {QVariant(nota.Chiave), QVariant(nota.Banca), QVariant(nota.Codice), QVariant(nota.IDGazzetta),
          QVariant(nota.Domanda), QVariant(nota.Testo), QVariant(TestoIstante(nota.Quando))})
        q.addBindValue(v);
    return q.exec();
}

QString Testo(const cStorico& storico, const QString& chiave) {
    QSqlQuery q(storico.Database());
    if (!q.prepare(QStringLiteral("SELECT note FROM note WHERE question_key = ?")))
        return QString();
    q.addBindValue(chiave);
    // A missing row and a failed query both give an empty string, so the caller cannot tell them
    // apart.
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

QList<cNota> Tutte(const cStorico& storico) {
    QList<cNota> note;
    QSqlQuery q(storico.Database());
    // Notes are ordered by question text, and then by key so that equal texts still come out in a
    // fixed order.
    if (!q.exec(QStringLiteral("SELECT question_key, bank, codice, gazzetta, question, note, updated_at"
                               " FROM note ORDER BY question, question_key")))
        return note;
    while (q.next()) {
        cNota n;
        n.Chiave = q.value(0).toString();
        n.Banca = q.value(1).toString();
        n.Codice = q.value(2).toInt();
        n.IDGazzetta = q.value(3).toInt();
        n.Domanda = q.value(4).toString();
        n.Testo = q.value(5).toString();
        n.Quando = LeggiIstante(q.value(6).toString());
        note.append(n);
    }
    return note;
}

QString NotaDi(const cQuesito& q) {
    cStorico storico;
    // The history is opened for reading on each call. A history that cannot be opened reads as no
    // note.
    if (!storico.Apri(ModStoricoTest::NomeFileStorico(), cStorico::Modo::Lettura))
        return QString();
    return Testo(storico, ChiaveQuesito(q));
}

bool SalvaNota(const cQuesito& q, const QString& testo, QString* errore) {
    cStorico storico;
    // When no bank file is set, this falls back to NomeFileBancaEdizione, the same choice
    // NomeFileStorico makes. The note therefore names the bank whose history it is written into.
    const QString banca =
        TestSettings.NomeFileBanca.isEmpty() ? NomeFileBancaEdizione : TestSettings.NomeFileBanca;
    // Scrivi runs only when opening succeeded, so one failure flag covers both steps.
    const bool ok = storico.Apri(ModStoricoTest::NomeFileStorico(), cStorico::Modo::Scrittura) &&
                    Scrivi(storico, NotaPer(q, banca, testo));
    // The reason is written only when the caller gave a place for it. An empty Errore is replaced
    // by a generic message.
    if (!ok && errore)
        *errore = storico.Errore().isEmpty() ? QStringLiteral("lo storico non accetta la scrittura")
                                             : storico.Errore();
    return ok;
}

} // namespace ModNote
