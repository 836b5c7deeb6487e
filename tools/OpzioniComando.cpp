// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpzioniComando.h"

namespace OpzioniComando {

namespace {

// The option an argument names ("--format" or "--format=csv" name "format"), or empty.
QString Nome(const QString& argomento) {
    if (argomento.size() < 2 || !argomento.startsWith(u'-'))
        return QString();
    const qsizetype inizio = argomento.startsWith(QLatin1String("--")) ? 2 : 1;
    return argomento.mid(inizio).section(u'=', 0, 0);
}

} // namespace

void Prepara(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
}

QStringList SoloFile(const QStringList& args) {
    QCommandLineParser parser;
    Prepara(parser);
    return parser.parse(QStringList{QStringLiteral("pelmora-bank")} + args) ? parser.positionalArguments()
                                                                            : QStringList();
}

bool Analizza(QCommandLineParser& parser, const QList<QCommandLineOption>& opzioni, const QStringList& args,
              QString& errore, const Messaggi& messaggi) {
    parser.addOptions(opzioni);
    if (parser.parse(QStringList{QStringLiteral("pelmora-bank")} + args))
        return true;
    // The parser's own text may be translated: what went wrong is found again in the arguments.
    const QStringList sconosciute = parser.unknownOptionNames();
    if (!sconosciute.isEmpty()) {
        for (const QString& a : args) {
            if (Nome(a) == sconosciute.front()) {
                errore = messaggi.sconosciuta.arg(a);
                return false;
            }
        }
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString nome = Nome(args[i]);
        if (nome.isEmpty())
            continue;
        for (const QCommandLineOption& o : opzioni) {
            if (!o.names().contains(nome))
                continue;
            const bool conValore = !o.valueName().isEmpty();
            // A value after "=" for a switch, or a value wanted after the last argument.
            if (!conValore && args[i].contains(u'=')) {
                errore = messaggi.sconosciuta.arg(args[i]);
                return false;
            }
            if (conValore && !args[i].contains(u'=') && i + 1 == args.size()) {
                errore = messaggi.senzaValore(args[i]);
                return false;
            }
        }
    }
    errore = messaggi.sconosciuta.arg(parser.errorText());
    return false;
}

} // namespace OpzioniComando
