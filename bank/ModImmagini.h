// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The images of the questions: plain file names in the folder "immagini" beside the bank. A name
// comes from a file someone else may have written, so it is opened only when it is a plain name
// of an accepted format and the file it names lies in that folder.

#include <QByteArrayView>
#include <QString>

namespace ModImmagini {

// The folder beside the bank that holds the images.
inline constexpr char Cartella[] = "immagini";

// The name as the bank holds it (Windows-1252).
QString Nome(QByteArrayView nomeInBanca);

// Why a name may not be opened (a path separator, "..", a drive, a scheme, a control character, a
// format other than PNG, JPEG or SVG); empty when it may.
QString MotivoNomeRifiutato(const QString& nome);

// Why the path of an image, as an exchange file writes it relative to itself, may not be followed:
// an absolute path, a drive, a scheme, a ".." step, a control character, or a last element that is
// no name the bank may hold. Empty when it may. "/" and "\\" both separate its elements.
QString MotivoPercorsoRifiutato(const QString& percorso);

// The last element of such a path: the name the image takes in the bank.
QString NomeDaPercorso(const QString& percorso);

// The images folder beside the bank file at this path.
QString CartellaDi(const QString& percorsoBanca);

// The file a name stands for in the images folder beside the bank file at this path; empty when
// the name is refused, or when the file there is a link that leads out of the folder.
QString Percorso(const QString& percorsoBanca, const QString& nome);

} // namespace ModImmagini
