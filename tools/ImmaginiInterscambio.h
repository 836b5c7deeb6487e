// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The images that travel with an exchange file: import copies them from beside the file into the
// bank's "immagini" folder, export from there into an "immagini" folder beside the file. A name
// never takes the place of another image: the same image under its name is fine, another one is
// refused before anything is copied.

#include <QList>
#include <QString>

namespace ImmaginiInterscambio {

struct Copia {
    QString da; // the file to copy
    QString a;  // where it goes
};

// The copies still to do, each target checked: absent, or already the same image (then nothing
// is copied). Also catches two sources given one name.
class cPiano {
public:
    // False, with why, when a goes to another image than the one there or planned there, or when
    // da cannot be read.
    bool Aggiungi(const QString& da, const QString& a, QString& motivo);
    // Copies what is planned, making the folders; false, with why, at the first failure, with
    // every file it made removed again.
    bool Esegui(QString& motivo);
    // Removes the files Esegui made (after a later step failed).
    void Annulla();

private:
    QList<Copia> m_copie;
    QList<std::pair<QString, QByteArray>> m_impronte; // target -> fingerprint of what goes there
    QStringList m_fatte;
};

// The file a path of an exchange file names, relative to the file's folder; empty, with why, when
// it is missing, no plain file, or leads (through a link) out of that folder.
QString Sorgente(const QString& fileScambio, const QString& percorso, QString& motivo);

} // namespace ImmaginiInterscambio
