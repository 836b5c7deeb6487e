// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModImmagini.h"

#include "bank/ModCodepage.h"

#include <QDir>
#include <QFileInfo>

namespace ModImmagini {

// Turns the bytes the bank holds for an image name into text through ModCodepage::DaCp1252, with
// no further checks.
QString Nome(QByteArrayView nomeInBanca) {
    return ModCodepage::DaCp1252(nomeInBanca);
}

// The checks run in order and the first that fails gives the message, so "a/b.exe" is reported for
// its separator, not for its format.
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
    // Any "..", even inside a name such as "a..b.png", is refused, not only a ".." that stands
    // alone.
    if (nome.contains(QStringLiteral("..")))
        return QStringLiteral("il nome dell'immagine contiene \"..\"");
    // The suffix is the text after the last dot, lowercased: "Mappa.JPEG" gives "jpeg" and is
    // accepted, "foto" gives "" and is refused.
    const QString estensione = QFileInfo(nome).suffix().toLower();
    if (estensione != u"png" && estensione != u"jpg" && estensione != u"jpeg" && estensione != u"svg")
        return QStringLiteral("formato dell'immagine non ammesso (solo PNG, JPEG o SVG)");
    return QString();
}

QString MotivoPercorsoRifiutato(const QString& percorso) {
    if (percorso.trimmed().isEmpty())
        return QStringLiteral("percorso dell'immagine vuoto");
    if (percorso.startsWith(u'/') || percorso.startsWith(u'\\'))
        return QStringLiteral("il percorso dell'immagine è assoluto: serve un percorso relativo al file");
    if (percorso.contains(u':'))
        return QStringLiteral("il percorso dell'immagine contiene un'unità o uno schema (':')");
    for (const QChar c : percorso)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("il percorso dell'immagine contiene un carattere di controllo");
    // split always yields at least one element, so parti.back() exists; a path ending in a
    // separator leaves an empty last element, refused as an empty name.
    const QStringList parti = QString(percorso).replace(u'\\', u'/').split(u'/');
    for (const QString& parte : parti)
        if (parte == u"..")
            return QStringLiteral("il percorso dell'immagine contiene \"..\": deve restare nella cartella "
                                  "del file");
    // Only the last element must pass as a name; the folders before it need only avoid "..", ':'
    // and control characters.
    return MotivoNomeRifiutato(parti.back());
}

QString NomeDaPercorso(const QString& percorso) {
    // Both separators count: "img\\sub/a.png" gives "a.png", and a path without one gives itself.
    return QString(percorso).replace(u'\\', u'/').section(u'/', -1);
}

QString CartellaDi(const QString& percorsoBanca) {
    // The folder is resolved from the bank file's absolute directory, so a relative bank path
    // still names the folder beside it.
    return QFileInfo(percorsoBanca).absoluteDir().filePath(QString::fromLatin1(Cartella));
}

QString Percorso(const QString& percorsoBanca, const QString& nome) {
    if (!MotivoNomeRifiutato(nome).isEmpty())
        return QString();
    const QString cartella = CartellaDi(percorsoBanca);
    const QString file = QDir(cartella).filePath(nome);
    // A link inside the folder may lead anywhere: the file it leads to must lie there too.
    const QFileInfo info(file);
    // isSymLink catches a link whose target is missing, which exists() reports as absent; such a
    // link has an empty canonical path and is refused. A plain name with no file behind it is
    // returned unchanged.
    if (info.isSymLink() || info.exists()) {
        const QString vero = info.canonicalFilePath();
        const QString veraCartella = QFileInfo(cartella).canonicalFilePath();
        if (vero.isEmpty() || veraCartella.isEmpty() || QFileInfo(vero).absolutePath() != veraCartella)
            return QString();
    }
    return file;
}

} // namespace ModImmagini
