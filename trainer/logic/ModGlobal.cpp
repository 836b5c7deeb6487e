// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModGlobal.h"

#include "bank/ModCodepage.h"
#include "bank/ModEdizione.h"
#include "bank/ModFileTesto.h"
#include "platform/core/DataFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

cTestSettings TestSettings;
QString NomeFileBancaEdizione;
QString DescrizioneArgomento;
QString DescrizioneConcorso;
qint32 PosizioneIniziale = -1;
qint32 EsatteIniziali = 0;
bool StampaPendente = false;
std::shared_ptr<cDocumento> Documento;
std::shared_ptr<cQuesiti> QuesitiTest;
std::shared_ptr<cRecordBase> Statistiche;
QList<cSetEsame> ElencoSetEsame;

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
    return QFileInfo(platform::InBankFolder(NomeFileBancaEdizione)).isFile();
}

QString NomeFileStatistiche() {
    return TestSettings.NomeFileBanca + ".rec";
}

QString DataOraCorrente() {
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

static QString booleano(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString RigaImpostazioni() {
    const cTestSettings& t = TestSettings;
    const QStringList campi{DataOraCorrente(),         QString::number(t.Argomento),
                            t.NomeFileBanca,           QString::number(t.Ordine),
                            QString::number(t.Numero), booleano(t.DontMixAnswers),
                            booleano(t.RecordErrors),  QString::number(t.Ore),
                            QString::number(t.Minuti), QString::number(t.IDIniziale)};
    return campi.join('|');
}

void ScriviLog(const QString& riga) {
    if (TestSettings.NomeFileBanca.isEmpty())
        return;
    const QString base = QFileInfo(TestSettings.NomeFileBanca).completeBaseName();
    const QString path = platform::InUserDataFolder(base + ".log");
    ModFileTesto::AccodaRiga(path, ModCodepage::ACp1252(riga));
}

void ApriStatistiche() {
    Statistiche = std::make_shared<cRecordBase>();
    const QString path = platform::InUserDataFolder(NomeFileStatistiche());
    try {
        if (!QFileInfo::exists(path) && Documento)
            Documento->InitializeRecordBase(path);
        Statistiche->OpenExisting(path);
    } catch (...) {
        // A store that cannot be opened stays closed; readers then see records of zeros.
    }
}

QString MotivoStatisticheNonRegistrate() {
    if (Statistiche && Statistiche->Initialized() && !Statistiche->SolaLettura())
        return {};
    const QString path = platform::InUserDataFolder(NomeFileStatistiche());
    const QFileInfo file(path);
    const QString nome = QDir::toNativeSeparators(path);
    if (Statistiche && Statistiche->SolaLettura())
        return QStringLiteral("il file \"%1\" può essere solo letto")
            .arg(QDir::toNativeSeparators(Statistiche->FileName()));
    if (!file.exists())
        return QStringLiteral("non è possibile creare il file \"%1\" nella cartella \"%2\"")
            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
    return QStringLiteral("non è possibile aprire in scrittura il file \"%1\"").arg(nome);
}

void ApplicaLowerCase() {
    cQuesito::SetLowerCaseRendering(TestSettings.LowerCase);
}
