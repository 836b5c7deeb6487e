// pelmora-bank print: a handed-off test as a .docx, with the printer's own loader and builder and
// no windows.
#include "Comando.h"

#include "bank/ModFileTesto.h"
#include "bank/cErrore.h"
#include "platform/core/Random.h"
#include "platform/word/DocxWriter.h"
#include "printer/CTessaro.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

namespace {

const char* const kNome = "print";

const char* const kAiuto =
    "Usage: pelmora-bank print HANDOFF --layout 1|2 [--shuffle] [--no-topic] [--no-code] [--seed N]\n"
    "                          --out FILE.docx\n"
    "\n"
    "Writes the test of a hand-off (or session) file as a word-processor document, as the printer\n"
    "TessaroQRV27 does: the questions in the order of the file, then the answer grid on a new page.\n"
    "\n"
    "  HANDOFF       the file Pelmora writes for the printer, or a saved session (.test);\n"
    "                \"-\" reads it from standard input, so that\n"
    "                    pelmora-bank draw ... | pelmora-bank print - --layout 1 --out test.docx\n"
    "                works. The bank it names is read from the folder of pelmora-bank.\n"
    "  --layout 1    \"Su più righe\": each question followed by its five answers A) to E)\n"
    "  --layout 2    \"Su più colonne\": one table, one question per row\n"
    "  --shuffle     mix the answers of every question anew (the grid follows the new letters)\n"
    "  --seed N      with --shuffle: the same N gives the same mix (for reproducible versions)\n"
    "  --no-topic    leave out the topic after each question\n"
    "  --no-code     leave out each question's number in the official list\n"
    "  --out FILE    the .docx to write; an existing file is replaced\n"
    "\n"
    "Exit status: 0 written, 2 bad arguments or the file could not be read or written.\n";

int Errore(const QString& motivo) {
    ErroreComando(kNome, motivo);
    return EsitoErrore;
}

} // namespace

static int Esegui(const QStringList& args) {
    if (ChiedeAiuto(args)) {
        Stampa(QString::fromUtf8(kAiuto));
        return EsitoOk;
    }

    QString handoff, uscita;
    int formato = 0;
    bool mescola = false, argomenti = true, codici = true;
    std::optional<quint64> seme;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto valore = [&](QString& dove) {
            if (i + 1 >= args.size())
                return false;
            dove = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--layout")) {
            if (!valore(v) || (v != QLatin1String("1") && v != QLatin1String("2")))
                return Errore(QStringLiteral("--layout needs 1 or 2"));
            formato = v.toInt();
        } else if (a == QLatin1String("--out")) {
            if (!valore(uscita) || uscita.isEmpty())
                return Errore(QStringLiteral("--out needs a file name"));
        } else if (a == QLatin1String("--seed")) {
            bool ok = false;
            if (!valore(v) || (seme = v.toULongLong(&ok), !ok))
                return Errore(QStringLiteral("--seed needs a whole number"));
        } else if (a == QLatin1String("--shuffle")) {
            mescola = true;
        } else if (a == QLatin1String("--no-topic")) {
            argomenti = false;
        } else if (a == QLatin1String("--no-code")) {
            codici = false;
        } else if (a.startsWith(QLatin1String("--"))) {
            return Errore(QStringLiteral("unknown option %1 (see --help)").arg(a));
        } else if (handoff.isEmpty()) {
            handoff = a;
        } else {
            return Errore(QStringLiteral("one hand-off file only (see --help)"));
        }
    }
    if (handoff.isEmpty())
        return Errore(QStringLiteral("no hand-off file given (see --help)"));
    if (formato == 0)
        return Errore(QStringLiteral("--layout 1 or --layout 2 is needed"));
    if (uscita.isEmpty())
        return Errore(QStringLiteral("--out FILE.docx is needed"));

    // Standard input goes through a temporary file: the loader reads a file, as the printer does.
    QTemporaryFile copia;
    QString percorso = handoff;
    QString nomeMostrato = handoff;
    if (handoff == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly) || !copia.open())
            return Errore(QStringLiteral("cannot read standard input"));
        if (copia.write(in.readAll()) < 0 || !copia.flush())
            return Errore(QStringLiteral("cannot keep standard input: %1").arg(copia.errorString()));
        percorso = copia.fileName();
        nomeMostrato = QStringLiteral("<stdin>");
    }

    // The printer takes a file of another kind for an empty test; here that is a mistake.
    {
        QFile f(percorso);
        if (QFileInfo(percorso).isDir() || !f.open(QIODevice::ReadOnly)) {
            ErroreFile(nomeMostrato, 0, QStringLiteral("cannot open the file"));
            return EsitoErrore;
        }
        ModFileTesto::cLettoreRighe lettore(f);
        QByteArray prima;
        if (!lettore.Prossima(prima) || prima != "pelmora QRV27 SaveFile") {
            ErroreFile(nomeMostrato, 1,
                       QStringLiteral("not a hand-off file: the first line must be "
                                      "\"pelmora QRV27 SaveFile\""));
            return EsitoErrore;
        }
    }

    if (seme)
        platform::Random::SetSeed(*seme);

    tessaro::CTessaro tessaro;
    try {
        tessaro.CaricaQuesitiDaSessione(percorso, mescola);
    } catch (const cErrore& e) {
        ErroreFile(nomeMostrato, 0,
                   e.Descrizione().isEmpty() ? cErrore::DescrizioneStandard(e.Numero()) : e.Descrizione());
        return EsitoErrore;
    }

    tessaro.Formato = formato;
    tessaro.MostraArgomenti = argomenti;
    tessaro.MostraCodici = codici;
    tessaro.MostraDifficolta = false;
    platform::word::DocxWriter::Opzioni opzioni;
    opzioni.file = QFileInfo(uscita).absoluteFilePath();
    opzioni.apri = false;
    tessaro.SetWordApp(std::make_unique<platform::word::DocxWriter>(opzioni));
    try {
        tessaro.Build();
    } catch (const cErrore& e) {
        ErroreFile(uscita, 0, QStringLiteral("error %1: %2").arg(e.Numero()).arg(e.Descrizione()));
        return EsitoErrore;
    }
    Stampa(QStringLiteral("%1: %2 questions, layout %3\n")
               .arg(uscita)
               .arg(tessaro.Quesiti().Count())
               .arg(formato));
    return EsitoOk;
}

static const RegistraComando registra{kNome, "write a handed-off test as a .docx document", Esegui};
