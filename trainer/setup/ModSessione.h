#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The six lines of a session file for QuesitiTest and TestSettings, without line ends:
// header, settings line, position, code list, given answers, correct answers.
QList<QByteArray> RigheSessione(qint32 posizione);

// Writes a session file (or the print hand-off file). On failure shows the unexpected-error
// message and returns false; the file that was there before stays intact.
bool SalvaSessione(const QString& nomeFile, qint32 posizione);
