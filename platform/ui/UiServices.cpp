// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/UiServices.h"

#include "platform/ui/DialogoFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QQueue>
#include <QUrl>
#include <memory>

namespace platform::ui {

namespace {
// All test-mode state, one instance for the process: queues are answered front first and the lists
// record calls in the order they came.
struct Seam {
    bool attivo = false;
    QQueue<Risposta> risposte;
    QQueue<QString> file;
    QQueue<bool> esitiProcesso;
    QQueue<bool> esitiDocumento;
    QList<test::MessaggioMostrato> messaggi;
    QList<test::DialogoMostrato> dialoghi;
    QList<test::ProcessoAvviato> processi;
    QStringList documenti;
    // Called with each recorded message box before its answer is taken from the queue.
    void (*callback)(const test::MessaggioMostrato&) = nullptr;
};
Seam& seam() {
    static Seam s;
    return s;
}

// Icona::Nessuna, and any value outside the enum, gives a box with no icon.
QMessageBox::Icon qtIcon(Icona i) {
    switch (i) {
    case Icona::Critico:
        return QMessageBox::Critical;
    case Icona::Domanda:
        return QMessageBox::Question;
    case Icona::Esclamazione:
        return QMessageBox::Warning;
    case Icona::Informazione:
        return QMessageBox::Information;
    case Icona::Nessuna:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Risposta Messaggio(QWidget* parent, const QString& testo, Pulsanti pulsanti, Icona icona,
                   const QString& titolo) {
    Seam& s = seam();
    // In test mode the box is recorded and the callback runs before the answer is chosen, so the
    // callback sees the window as it stands while the box would be open.
    if (s.attivo) {
        const test::MessaggioMostrato m{testo, titolo, icona, pulsanti};
        s.messaggi.append(m);
        if (s.callback)
            s.callback(m);
        if (!s.risposte.isEmpty())
            return s.risposte.dequeue();
        // Without a queued answer each kind answers its real default button: Annulla, No or OK.
        if (pulsanti == Pulsanti::SiNoAnnulla)
            return Risposta::Annulla;
        return pulsanti == Pulsanti::SiNo ? Risposta::No : Risposta::OK;
    }
    // The box starts with no buttons; each branch below sets its own.
    QMessageBox box(qtIcon(icona), titolo, testo, QMessageBox::NoButton, parent);
    // Plain text, so a '<' or '&' in a message is shown as it is and never read as markup.
    box.setTextFormat(Qt::PlainText);
    if (pulsanti == Pulsanti::SiNoAnnulla) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        // Standard buttons carry Qt's own texts; they are renamed here in Italian.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
        box.button(QMessageBox::No)->setText(QStringLiteral("No"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annulla"));
        // With Cancel as escape button, Escape and the close box both return Cancel, hence
        // Annulla.
        const int r = box.exec();
        return r == QMessageBox::Yes ? Risposta::Si : r == QMessageBox::No ? Risposta::No : Risposta::Annulla;
    }
    if (pulsanti == Pulsanti::SiNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
        box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    // With Yes/No anything but Yes is No; the OK box always answers OK.
    if (pulsanti == Pulsanti::SiNo)
        return r == QMessageBox::Yes ? Risposta::Si : Risposta::No;
    return Risposta::OK;
}

Risposta Scelta(QWidget* parent, const QString& testo, Icona icona, const QString& titolo,
                const QStringList& etichette) {
    Seam& s = seam();
    if (s.attivo) {
        const test::MessaggioMostrato m{testo, titolo, icona, Pulsanti::SiNoAnnulla, etichette};
        s.messaggi.append(m);
        if (s.callback)
            s.callback(m);
        // A queued answer is passed back as it is; without one the box answers Annulla, its
        // default.
        return s.risposte.isEmpty() ? Risposta::Annulla : s.risposte.dequeue();
    }
    QMessageBox box(qtIcon(icona), titolo, testo, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    const QMessageBox::StandardButton tasti[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    // Labels name Yes, No and Cancel in that order; with fewer than three the others keep their
    // standard texts, and labels past the third are ignored.
    for (int i = 0; i < 3 && i < etichette.size(); ++i)
        box.button(tasti[i])->setText(etichette[i]);
    const int r = box.exec();
    return r == QMessageBox::Yes ? Risposta::Si : r == QMessageBox::No ? Risposta::No : Risposta::Annulla;
}

Risposta MessaggioConAzione(QWidget* parent, const QString& testo, Icona icona, const QString& titolo,
                            const QString& azione) {
    Seam& s = seam();
    if (s.attivo) {
        const test::MessaggioMostrato m{testo, titolo, icona, Pulsanti::OK, {}, azione};
        s.messaggi.append(m);
        if (s.callback)
            s.callback(m);
        const Risposta r = s.risposte.isEmpty() ? Risposta::OK : s.risposte.dequeue();
        // Any queued answer other than Si counts as OK, as the real box can answer nothing else.
        return r == Risposta::Si ? Risposta::Si : Risposta::OK;
    }
    QMessageBox box(qtIcon(icona), titolo, testo, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The extra button has AcceptRole; which button closed the box is read from clickedButton,
    // since exec gives no standard button value for an added one.
    QPushButton* altro = box.addButton(azione, QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == altro ? Risposta::Si : Risposta::OK;
}

QString FiltroQt(const QString& filtroVb) {
    // "Test in sospeso (*.test)|*.test|" -> "Test in sospeso (*.test)"
    const QStringList parts = filtroVb.split('|');
    QStringList out;
    // Pieces are taken two at a time; an unpaired last piece, such as the empty one after a
    // closing '|', is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // An empty description drops its whole pair.
        if (parts[i].isEmpty())
            continue;
        QString d = parts[i];
        if (!d.contains('('))
            d += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
        out << d;
    }
    return out.join(";;");
}

// Shared by ApriFile and SalvaFile; in test mode the call is recorded and the next queued name is
// returned unchanged, with no extension added.
static QString dialogo(QWidget* parent, const QString& titolo, const QString& filtro, bool salva) {
    Seam& s = seam();
    if (s.attivo) {
        s.dialoghi.append({titolo, filtro, salva});
        return s.file.isEmpty() ? QString() : s.file.dequeue();
    }
    QString nome;
    {
        // The dialog is owned by this block and deleted when the block ends, before the extension
        // is looked at.
        const std::unique_ptr<QFileDialog> d(CreaDialogoFile(parent, titolo, filtro, salva));
        // A dialog accepted with no file selected still gives "".
        if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
            nome = d->selectedFiles().constFirst();
    }
    if (salva) {
        // The dialog's filter names one extension; add it when the user typed none.
        const QStringList parts = filtro.split('|');
        // The extension is the first pattern without its '*': "*.test" gives ".test"; a pattern
        // not starting with "*." adds nothing.
        if (!nome.isEmpty() && parts.size() > 1 && parts[1].startsWith("*.")) {
            const QString ext = parts[1].mid(1);
            // With "*.test", "/home/a.b/risposte" becomes "/home/a.b/risposte.test" since its file
            // name has no dot, while "risposte.old" is kept as typed.
            if (!nome.contains('.', Qt::CaseInsensitive) || !QFileInfo(nome).fileName().contains('.'))
                nome += ext;
        }
    }
    return nome;
}

QString ApriFile(QWidget* parent, const QString& titolo, const QString& filtro) {
    return dialogo(parent, titolo, filtro, false);
}

QString SalvaFile(QWidget* parent, const QString& titolo, const QString& filtro) {
    return dialogo(parent, titolo, filtro, true);
}

bool AvviaProcesso(const QString& programma, const QStringList& argomenti) {
    Seam& s = seam();
    if (s.attivo) {
        s.processi.append({programma, argomenti});
        // Without a queued outcome a start counts as a success.
        return s.esitiProcesso.isEmpty() ? true : s.esitiProcesso.dequeue();
    }
    // startDetached runs the program with the arguments as a list, not through a shell, and
    // returns without waiting for it.
    return QProcess::startDetached(programma, argomenti);
}

bool ApriDocumento(const QString& percorso) {
    Seam& s = seam();
    if (s.attivo) {
        s.documenti.append(percorso);
        return s.esitiDocumento.isEmpty() ? true : s.esitiDocumento.dequeue();
    }
    // The path is turned into a file URL, so blanks and other characters in it need no escaping.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

void ApriOppureDiDove(const QString& percorso, const QString& titolo) {
    // Goes through ApriDocumento and Messaggio, so in test mode both the failed open and its box
    // are recorded.
    if (!ApriDocumento(percorso))
        Messaggio(nullptr,
                  QStringLiteral("Il documento è stato salvato in:\n%1\n\nNon è stato trovato un programma "
                                 "per aprirlo: aprilo con un programma di videoscrittura.")
                      .arg(QDir::toNativeSeparators(percorso)),
                  Pulsanti::OK, Icona::Informazione, titolo);
}

namespace test {
void Attiva() {
    seam().attivo = true;
}
void Disattiva() {
    seam().attivo = false;
}
bool Attivo() {
    return seam().attivo;
}
// Resets every queue and record, the callback included, but leaves test mode as it was.
void Azzera() {
    const bool a = seam().attivo;
    seam() = Seam{};
    seam().attivo = a;
}
void AccodaRisposta(Risposta r) {
    seam().risposte.enqueue(r);
}
void AccodaFile(const QString& nome) {
    seam().file.enqueue(nome);
}
void AccodaEsitoProcesso(bool riuscito) {
    seam().esitiProcesso.enqueue(riuscito);
}
void AccodaEsitoDocumento(bool riuscito) {
    seam().esitiDocumento.enqueue(riuscito);
}
// Returns copies: later calls do not change a list already taken.
QList<MessaggioMostrato> Messaggi() {
    return seam().messaggi;
}
QList<DialogoMostrato> Dialoghi() {
    return seam().dialoghi;
}
QList<ProcessoAvviato> Processi() {
    return seam().processi;
}
QStringList DocumentiAperti() {
    return seam().documenti;
}
void SuMessaggio(void (*callback)(const MessaggioMostrato&)) {
    seam().callback = callback;
}
} // namespace test

} // namespace platform::ui
