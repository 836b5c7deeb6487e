// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModImmagini.h"

#include "bank/ModCodepage.h"

#include <QDir>
#include <QFileInfo>

namespace ModImmagini {

QString Nome(QByteArrayView nomeInBanca) {
    return ModCodepage::DaCp1252(nomeInBanca);
}

QString MotivoNomeRifiutato(const QString& nome) {
    if (nome.trimmed().isEmpty())
        return QStringLiteral("nome di immagine vuoto");
    for (const QChar c : nome) {
        if (c == u'/' || c == u'\\')
            return QStringLiteral("il nome dell'immagine contiene un separatore di percorso");
        if (c == u':')
            return QStringLiteral("il nome dell'immagine contiene un'unità o uno schema (':')");
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("il nome dell'immagine contiene un carattere di controllo");
    }
    if (nome.contains(QStringLiteral("..")))
        return QStringLiteral("il nome dell'immagine contiene \"..\"");
    const QString estensione = QFileInfo(nome).suffix().toLower();
    if (estensione != u"png" && estensione != u"jpg" && estensione != u"jpeg" && estensione != u"svg")
        return QStringLiteral("formato dell'immagine non ammesso (solo PNG, JPEG o SVG)");
    return QString();
}

QString CartellaDi(const QString& percorsoBanca) {
    return QFileInfo(percorsoBanca).absoluteDir().filePath(QString::fromLatin1(Cartella));
}

QString Percorso(const QString& percorsoBanca, const QString& nome) {
    if (!MotivoNomeRifiutato(nome).isEmpty())
        return QString();
    const QString cartella = CartellaDi(percorsoBanca);
    const QString file = QDir(cartella).filePath(nome);
    // A link inside the folder may lead anywhere: the file it leads to must lie there too.
    const QFileInfo info(file);
    if (info.isSymLink() || info.exists()) {
        const QString vero = info.canonicalFilePath();
        const QString veraCartella = QFileInfo(cartella).canonicalFilePath();
        if (vero.isEmpty() || veraCartella.isEmpty() || QFileInfo(vero).absolutePath() != veraCartella)
            return QString();
    }
    return file;
}

} // namespace ModImmagini
