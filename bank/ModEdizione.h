#pragma once
#include <QString>

// Fixed facts of this edition, shared by both programs and the command-line tool.
namespace ModEdizione {

// Bank file of the edition, in the program folder.
inline QString NomeFileBancaEdizione() {
    return QStringLiteral("qrv27.bin");
}
// Number of topics the edition's bank must have.
constexpr int NumeroArgomenti = 24;
// The common topic: listed first by the setup window, 40 questions of every exam simulation.
constexpr int IdArgomentoComune = 19;
// Difficulty value of an officially annulled question.
constexpr int DifficoltaAnnullato = 9;

} // namespace ModEdizione
