// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModGlobal.h"

#include "bank/ModCodepage.h"
#include "bank/ModEdizione.h"
#include "bank/ModFileTesto.h"
#include "platform/core/DataFolders.h"
#include "platform/core/FileUtente.h"
#include "trainer/logic/ModAvvisi.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

cTestSettings TestSettings;
QString NomeFileBancaEdizione;
QString DescrizioneArgomento;
QString DescrizioneConcorso;
// -1 both here and in AzzeraStatoGlobale; a resumed session sets it together with EsatteIniziali.
qint32 PosizioneIniziale = -1;
qint32 EsatteIniziali = 0;
bool StampaPendente = false;
std::shared_ptr<cDocumento> Documento;
std::shared_ptr<cQuesiti> QuesitiTest;
std::shared_ptr<cRecordBase> Statistiche;
QList<cSetEsame> ElencoSetEsame;

// Each global goes back to its starting value. The shared pointers only drop this reference, so
// any holder of a copy keeps its object alive.
void AzzeraStatoGlobale() {
    TestSettings = cTestSettings{};
    NomeFileBancaEdizione.clear();
    DescrizioneArgomento.clear();
    DescrizioneConcorso.clear();
    PosizioneIniziale = -1;
    EsatteIniziali = 0;
    StampaPendente = false;
    Documento.reset();
    QuesitiTest.reset();
    Statistiche.reset();
    ElencoSetEsame.clear();
    cQuesito::SetLowerCaseRendering(false);
}

bool EsisteBanca() {
    // Checks NomeFileBancaEdizione, not TestSettings.NomeFileBanca; a directory at that path
    // counts as missing.
    return QFileInfo(platform::InBankFolder(NomeFileBancaEdizione)).isFile();
}

QString NomeFileStatistiche() {
    // The bank's extension is kept: "qrv27.bin" gives "qrv27.bin.rec".
    return TestSettings.NomeFileBanca + ".rec";
}

QString DataOraCorrente() {
    // The text follows the system locale, so two machines may write the same moment differently.
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

// The spelling of booleans in the settings line.
static QString booleano(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// For example, Argomento 3, bank "qrv27.bin", Ordine 0, Numero 20 and the rest at defaults give
// "<date>|3|qrv27.bin|0|20|False|False|0|0|0"; LowerCase is not written.
QString RigaImpostazioni() {
    const cTestSettings& t = TestSettings;
    const QStringList campi{DataOraCorrente(),         QString::number(t.Argomento),
                            t.NomeFileBanca,           QString::number(t.Ordine),
                            QString::number(t.Numero), booleano(t.DontMixAnswers),
                            booleano(t.RecordErrors),  QString::number(t.Ore),
                            QString::number(t.Minuti), QString::number(t.IDIniziale)};
    return campi.join('|');
}

namespace {
// Why the program-wide store could not be created or opened at the last extraction.
QString& motivoApertura() {
    // One string, built on first use, written by ApriStatistiche and read by
    // MotivoStatisticheNonRegistrate.
    static QString motivo;
    return motivo;
}
} // namespace

void ScriviLog(const QString& riga) {
    // With no bank chosen there is no name to build the log from.
    if (TestSettings.NomeFileBanca.isEmpty())
        return;
    // Only the last extension goes: "qrv27.bin" logs to "qrv27.log" in the user data folder.
    const QString base = QFileInfo(TestSettings.NomeFileBanca).completeBaseName();
    const QString path = platform::InUserDataFolder(base + ".log");
    // Other failures lose the line in silence, as nothing reads the log; a link planted in its
    // place is refused and said, since it may point at a file of the user.
    if (!ModFileTesto::AccodaRiga(path, ModCodepage::ACp1252(riga)) && platform::ECollegamento(path))
        ModAvvisi::Segnala(path, QStringLiteral("Il registro \"%1\" non viene scritto: %2.")
                                     .arg(QDir::toNativeSeparators(path), platform::MotivoCollegamento()));
}

void ApriStatistiche() {
    // A fresh store and an empty reason on every call, so nothing from an earlier extraction is
    // reported for this one.
    Statistiche = std::make_shared<cRecordBase>();
    motivoApertura().clear();
    const QString path = platform::InUserDataFolder(NomeFileStatistiche());
    try {
        // Another program may have made the file meanwhile: then it is opened as it is.
        if (!QFileInfo::exists(path) && !platform::ECollegamento(path) && Documento &&
            !Documento->InitializeRecordBase(path, &motivoApertura()) && !QFileInfo::exists(path))
            return;
        // Also reached when a file or link already exists or no document is loaded; a failed open
        // keeps the store's own error as the reason.
        if (!Statistiche->OpenExisting(path))
            motivoApertura() = Statistiche->Errore();
    } catch (...) {
        // A store that cannot be opened stays closed; readers then see records of zeros.
    }
}

void SegnalaStatisticheNonScritte(const QString& motivo) {
    // Prefers the file the store actually opened, falling back to the name built from the
    // settings.
    const QString path = Statistiche && !Statistiche->FileName().isEmpty()
                             ? Statistiche->FileName()
                             : platform::InUserDataFolder(NomeFileStatistiche());
    ModAvvisi::Segnala(path, QStringLiteral("Le statistiche di questo test non verranno registrate: "
                                            "non è possibile scrivere il file \"%1\" (%2).")
                                 .arg(QDir::toNativeSeparators(path), motivo));
}

QString MotivoStatisticheNonRegistrate() {
    // Empty only for a store that is initialised and writable.
    if (Statistiche && Statistiche->Initialized() && !Statistiche->SolaLettura())
        return {};
    const QString path = platform::InUserDataFolder(NomeFileStatistiche());
    const QFileInfo file(path);
    const QString nome = QDir::toNativeSeparators(path);
    // A read-only store names the file it really opened.
    if (Statistiche && Statistiche->SolaLettura())
        return QStringLiteral("il file \"%1\" può essere solo letto")
            .arg(QDir::toNativeSeparators(Statistiche->FileName()));
    // The recorded reason is appended after ": " only when there is one.
    const QString perche = motivoApertura().isEmpty() ? QString() : QStringLiteral(": ") + motivoApertura();
    // No file and no link means creation failed; anything else present at the path means it could
    // not be opened for writing.
    if (!file.exists() && !platform::ECollegamento(path))
        return QStringLiteral("non è possibile creare il file \"%1\" nella cartella \"%2\"%3")
            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), perche);
    return QStringLiteral("non è possibile aprire in scrittura il file \"%1\"%2").arg(nome, perche);
}

void ApplicaLowerCase() {
    cQuesito::SetLowerCaseRendering(TestSettings.LowerCase);
}
