/*
 * Joins the folder with the bank name stripped of its last extension plus ".history.sqlite"; an
 * empty base falls back to qrv27.
 */
#include "trainer/logic/ModPercorsoStorico.h"

#include <QDir>
#include <QFileInfo>

QString PercorsoStorico(const QString& cartella, const QString& nomeFileBanca) {
    QString base = QFileInfo(nomeFileBanca).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("qrv27");
    return QDir(cartella).filePath(base + QStringLiteral(".history.sqlite"));
}
