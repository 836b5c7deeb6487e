// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent readers of a written .docx, for the tests: python-docx (Debian's, for the system
// interpreter) says what the document holds; LibreOffice renders it and pdftotext shows the text
// a reader of the rendering sees.
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

namespace lettori {

inline const QString Python = QStringLiteral("/usr/bin/python3");

// True when the system interpreter has python-docx.
inline bool PythonDocx() {
    if (!QFileInfo::exists(Python))
        return false;
    return QProcess::execute(Python, {QStringLiteral("-c"), QStringLiteral("import docx")}) == 0;
}

// What tests/platform_word/leggi_docx.py reads of the document; empty (with a warning) when it
// cannot read it.
inline QJsonObject LeggiDocx(const QString& file) {
    QProcess p;
    p.start(Python, {QStringLiteral(PELMORA_SOURCE_DIR "/tests/platform_word/leggi_docx.py"), file});
    if (!p.waitForFinished(60000)) {
        qWarning("python-docx did not finish");
        return {};
    }
    const QByteArray err = p.readAllStandardError();
    if (p.exitCode() != 0) {
        qWarning("python-docx could not read %s: %s", qPrintable(file), err.constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// True when LibreOffice and pdftotext are installed.
inline bool LibreOffice() {
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of each document as LibreOffice renders it, through pdftotext with the options given
// ("-layout" keeps the page's columns, "-raw" the order the text was drawn in). The PDFs and a
// private LibreOffice profile go into cartella; a document that could not be converted gives an
// empty text, and *log (when given) holds what LibreOffice said.
inline QStringList TestiPdf(const QStringList& documenti, const QString& cartella, const QStringList& opzioni,
                            QString* log = nullptr) {
    const QString profilo = QDir(cartella).filePath(QStringLiteral("profilo-lo"));
    const QString uscita = QDir(cartella).filePath(QStringLiteral("pdf"));
    QDir().mkpath(uscita);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
            QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profilo).toString(),
                        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                        uscita} +
                documenti);
    if (!p.waitForFinished(240000))
        p.kill();
    if (log)
        *log = QString::fromUtf8(p.readAll());
    QStringList testi;
    for (const QString& docx : documenti) {
        const QString pdf =
            QDir(uscita).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
        QString testo;
        if (QFileInfo::exists(pdf)) {
            QProcess t;
            t.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                    opzioni + QStringList{pdf, QStringLiteral("-")});
            t.waitForFinished(60000);
            testo = QString::fromUtf8(t.readAllStandardOutput());
        }
        testi.append(testo);
    }
    return testi;
}

// True in continuous integration (CI=true), where a reader that is missing is a broken set-up.
inline bool InCi() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace lettori

// Goes on when the reader is there; else skips the test on a developer's machine and fails it in
// continuous integration, where the document checks must run.
#define RICHIEDE_LETTORE(presente, nome)                                                                     \
    do {                                                                                                     \
        if (!(presente)) {                                                                                   \
            if (lettori::InCi())                                                                             \
                QFAIL(nome " is not installed, and CI=true requires it");                                    \
            QSKIP(nome " is not installed");                                                                 \
        }                                                                                                    \
    } while (false)
