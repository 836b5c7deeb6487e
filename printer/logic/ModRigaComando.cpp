// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/logic/ModRigaComando.h"

#include "platform/core/ProgramFolder.h"

namespace tessaro {

QString StringaArgomenti(const QStringList& argomentiProgramma) {
    return argomentiProgramma.mid(1).join(QLatin1Char(' '));
}

RigaComando AnalizzaRigaComando(const QString& argomenti) {
    RigaComando r;
    r.vuota = argomenti.trimmed().isEmpty();
    if (r.vuota)
        return r;
    if (argomenti.startsWith(QLatin1Char('*'))) {
        r.shuffle = true;
        r.nomeFile = argomenti.mid(1).trimmed();
    } else {
        r.nomeFile = argomenti.trimmed();
    }
    return r;
}

QString RisolviPercorso(const QString& nomeFile) {
    if (nomeFile.contains(QLatin1Char('\\')) || nomeFile.contains(QLatin1Char('/')))
        return nomeFile;
    // A lone "*" leaves an empty name: the result is the folder itself, which cannot be read.
    return platform::ProgramFolder() + QLatin1Char('/') + nomeFile;
}

} // namespace tessaro
