// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// The printer's command line: an optional "*" (mix the answers) and the hand-off file's path.
namespace tessaro {

// The argument string of the program: its arguments joined with one blank, so that a path with
// blanks passed as one argument (or split by a shell) comes out whole.
QString StringaArgomenti(const QStringList& argomentiProgramma);

struct RigaComando {
    bool vuota = true; // nothing but blanks: the program ends at once
    bool shuffle = false;
    QString nomeFile;
};
// A leading "*" asks for mixed answers; the rest, without blanks at both ends, is the path.
RigaComando AnalizzaRigaComando(const QString& argomenti);

// A bare file name (no folder separator) is looked for in the program's own folder; anything
// else is used unchanged.
QString RisolviPercorso(const QString& nomeFile);

} // namespace tessaro
