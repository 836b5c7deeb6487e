// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the printer's tests: a temporary program folder with a generated bank, hand-off
// files written the way Pelmora writes them, and the UI seam switched on.
#include "bank/ModEdizione.h"
#include "bank/ModGeneratore.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiServices.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace test_stampa {

// Codes as Pelmora writes them: each followed by ";".
inline QByteArray RigaCodici(const QList<int>& codici) {
    QByteArray r;
    for (int c : codici)
        r += QByteArray::number(c) + ';';
    return r;
}

// The six lines of a hand-off file, CR LF after each.
inline QByteArray HandOff(const QByteArray& rigaCodici, const QByteArray& nomeBanca = "qrv27.bin",
                          const QByteArray& intestazione = "pelmora QRV27 SaveFile") {
    const int n = int(rigaCodici.count(';'));
    const QByteArray zeri(n, '0');
    const QByteArray uni(n, '1');
    return intestazione + "\r\n" + "0|19|" + nomeBanca + "|0|" + QByteArray::number(n) +
           "|False|True|0|0|1\r\n" + "0\r\n" + rigaCodici + "\r\n" + zeri + "\r\n" + uni + "\r\n";
}

class Ambiente {
public:
    // A program folder holding a bank of the given size and topic count.
    explicit Ambiente(int quesiti = 40, int argomenti = ModEdizione::NumeroArgomenti) {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("programma")));
        platform::SetProgramFolder(Cartella());
        platform::Settings::test::SetFile(dir.filePath(QStringLiteral("settings.ini")));
        platform::ui::test::Attiva();
        platform::ui::test::Azzera();
        platform::Random::SetSeed(12345);
        if (quesiti > 0) {
            ModGeneratore::Opzioni o;
            o.quesiti = quesiti;
            o.argomenti = argomenti;
            o.seme = 7;
            QString errore;
            QVERIFY2(ModGeneratore::ScriviBanca(InCartella(ModEdizione::NomeFileBancaEdizione()), o, &errore),
                     qPrintable(errore));
        }
    }
    ~Ambiente() { platform::SetProgramFolder(QString()); }

    // The program folder, inside the temporary folder.
    QString Cartella() const { return dir.filePath(QStringLiteral("programma")); }
    QString InCartella(const QString& nome) const { return Cartella() + QLatin1Char('/') + nome; }

    // Writes a file into the program folder.
    QString Scrivi(const QString& nome, const QByteArray& contenuto) {
        const QString path = InCartella(nome);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(contenuto);
        return path;
    }

    QTemporaryDir dir;
};

} // namespace test_stampa
