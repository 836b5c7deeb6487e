// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImmaginiInterscambio.h"

#include "FileDistinti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ImmaginiInterscambio {

namespace {

// Fingerprint of a file's bytes, read a block at a time; empty when it cannot be read.
QByteArray Impronta(const QString& path, QString& motivo) {
    // The SHA-256 of the whole file is what Aggiungi compares to decide that two files are the
    // same image.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral("impossibile leggere \"%1\": %2").arg(path, f.errorString());
        return {};
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Besides addData's own result, the device's error state is checked, so a read that failed
    // partway never yields a fingerprint.
    if (!h.addData(&f) || f.error() != QFileDevice::NoError) {
        motivo = QStringLiteral("errore di lettura di \"%1\": %2").arg(path, f.errorString());
        return {};
    }
    return h.result();
}

} // namespace

bool cPiano::Aggiungi(const QString& da, const QString& a, QString& motivo) {
    // The source is fingerprinted first, so an unreadable source is refused before any target is
    // looked at; Impronta has already filled motivo.
    const QByteArray impronta = Impronta(da, motivo);
    if (impronta.isEmpty())
        return false;
    // Planned targets are matched with StessoFile, so "img/a.png" and "./img/a.png" are one name:
    // the same fingerprint adds nothing, a different one means two sources under one name.
    for (const auto& [destinazione, giaLi] : m_impronte) {
        if (!FileDistinti::StessoFile(destinazione, a))
            continue;
        if (giaLi != impronta) {
            motivo =
                QStringLiteral("il nome \"%1\" andrebbe a due immagini diverse").arg(QFileInfo(a).fileName());
            return false;
        }
        return true;
    }
    const QFileInfo info(a);
    // A target already on disk, or a dangling link, is accepted only when it holds these very
    // bytes; a folder or a dangling link gets an empty fingerprint and is refused. An accepted one
    // is recorded but never queued for copying.
    if (info.exists() || info.isSymLink()) {
        QString perche;
        const QByteArray presente = info.isFile() ? Impronta(a, perche) : QByteArray();
        if (presente != impronta) {
            motivo = QStringLiteral("\"%1\" contiene già un'altra immagine con lo stesso nome").arg(a);
            return false;
        }
        m_impronte.append({a, impronta});
        return true;
    }
    // Only a target absent from disk is queued; its recorded fingerprint lets a later Aggiungi to
    // the same name be checked against it.
    m_impronte.append({a, impronta});
    m_copie.append({da, a});
    return true;
}

// Copies run in planned order, and each success goes into m_fatte so that a failure here, or a
// later step calling Annulla, removes exactly what this plan created.
bool cPiano::Esegui(QString& motivo) {
    for (const Copia& c : m_copie) {
        const QString cartella = QFileInfo(c.a).absolutePath();
        if (!QDir().mkpath(cartella)) {
            motivo = QStringLiteral("impossibile creare la cartella \"%1\"").arg(cartella);
            Annulla();
            return false;
        }
        QFile da(c.da);
        // QFile::copy does not overwrite an existing file, so a target that appeared after
        // Aggiungi checked makes this fail instead of being replaced.
        if (!da.copy(c.a)) {
            motivo =
                QStringLiteral("impossibile copiare \"%1\" in \"%2\": %3").arg(c.da, c.a, da.errorString());
            Annulla();
            return false;
        }
        m_fatte.append(c.a);
    }
    return true;
}

// Targets that already held the image are not in m_fatte and stay; clearing the list makes a
// second call do nothing.
void cPiano::Annulla() {
    for (const QString& f : std::as_const(m_fatte))
        QFile::remove(f);
    m_fatte.clear();
}

QString Sorgente(const QString& fileScambio, const QString& percorso, QString& motivo) {
    const QDir cartella = QFileInfo(fileScambio).absoluteDir();
    // percorso is resolved against the exchange file's folder, not the working directory; an
    // absolute percorso is kept as it is by filePath and must then still lie inside that folder.
    const QString file = cartella.filePath(percorso);
    const QFileInfo info(file);
    if (!info.exists()) {
        motivo = QStringLiteral("l'immagine \"%1\" non esiste").arg(QDir::toNativeSeparators(file));
        return {};
    }
    if (!info.isFile()) {
        motivo = QStringLiteral("l'immagine \"%1\" non è un file").arg(QDir::toNativeSeparators(file));
        return {};
    }
    // A link beside the file may lead anywhere: what it leads to must lie in the file's folder.
    const QString vera = info.canonicalFilePath();
    const QString veraCartella = cartella.canonicalPath();
    // Both sides are canonical, so links and ".." are resolved before the prefix test; the added
    // slash stops a sibling such as "/x/dati2" from passing as inside "/x/dati", and a root folder
    // already ends with one.
    if (vera.isEmpty() || veraCartella.isEmpty() ||
        !vera.startsWith(veraCartella.endsWith(u'/') ? veraCartella : veraCartella + u'/')) {
        motivo = QStringLiteral("l'immagine \"%1\" porta fuori dalla cartella del file").arg(percorso);
        return {};
    }
    return file;
}

} // namespace ImmaginiInterscambio
