// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <exception>
#include <string>
#include <utility>

// The one error type that reaches callers: a number and a description, as the messages show them
// ("Errore inaspettato ...: <description>").
class cErrore : public std::exception {
public:
    explicit cErrore(int numero, QString descrizione = QString());

    int Numero() const { return m_numero; }
    QString Descrizione() const { return m_descrizione; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // The standard description of an error number.
    static QString DescrizioneStandard(int numero);

private:
    int m_numero;
    QString m_descrizione;
    std::string m_what;
};

// Error numbers used by the programs.
namespace Err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int OutOfStringSpace = 14;
constexpr int TypeMismatch = 13;
constexpr int BadFileName = 52; // bad file name or number
constexpr int BadFileNumber = 52;
constexpr int InternalError = 51; // any other exception of the library or the system
constexpr int FileNotFound = 53;
constexpr int InputPastEnd = 62;
constexpr int BadRecordNumber = 63;
constexpr int PathFileAccess = 75;
constexpr int ObjectRequired = 91;
constexpr int ObjectCannotBeCreated = 429;
constexpr int DuplicateKey = 457;
} // namespace Err

// The exception being handled (or the one given) as an error with number and description: a
// cErrore as it stands, running out of memory as OutOfMemory, anything else as InternalError with
// the exception's own text. Call it inside a catch block.
cErrore ErroreCorrente(std::exception_ptr eccezione = std::current_exception());

// The description alone, as the "Errore inaspettato" messages show it.
inline QString DescrizioneEccezione(std::exception_ptr eccezione = std::current_exception()) {
    return ErroreCorrente(std::move(eccezione)).Descrizione();
}

// Runs a step that is skipped when it fails: whatever it throws is dropped and the caller goes on.
// True when the step ran to its end.
template <class F> bool SaltaSeFallisce(F&& passo) noexcept {
    try {
        std::forward<F>(passo)();
        return true;
    } catch (...) {
        return false;
    }
}
