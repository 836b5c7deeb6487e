// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/cErrore.h"

// An empty description takes the standard text of the number: cErrore(53) gets "Impossibile
// trovare il file".
cErrore::cErrore(int numero, QString descrizione)
    : m_numero(numero), m_descrizione(descrizione.isEmpty() ? DescrizioneStandard(numero) : descrizione) {
    // The text is built once and kept in a member, so the pointer what() returns stays valid for
    // the object's life. For example: "53 - Impossibile trovare il file".
    m_what = QString("%1 - %2").arg(m_numero).arg(m_descrizione).toStdString();
}

QString cErrore::DescrizioneStandard(int numero) {
    switch (numero) {
    case Err::InvalidProcedureCall:
        return QStringLiteral("Chiamata di routine o argomento non validi");
    case Err::Overflow:
        return QStringLiteral("Overflow");
    case Err::OutOfMemory:
        return QStringLiteral("Memoria insufficiente");
    case Err::SubscriptOutOfRange:
        return QStringLiteral("Indice non incluso nell'intervallo");
    case Err::TypeMismatch:
        return QStringLiteral("Tipo non corrispondente");
    case Err::OutOfStringSpace:
        return QStringLiteral("Spazio stringa esaurito");
    case Err::InternalError:
        return QStringLiteral("Errore interno");
    // BadFileName and BadFileNumber are both 52, so this case covers both names.
    case Err::BadFileNumber:
        return QStringLiteral("Nome o numero di file non valido");
    case Err::FileNotFound:
        return QStringLiteral("Impossibile trovare il file");
    case Err::InputPastEnd:
        return QStringLiteral("Input oltre la fine del file");
    case Err::BadRecordNumber:
        return QStringLiteral("Numero di record non valido");
    case Err::PathFileAccess:
        return QStringLiteral("Errore di accesso al percorso o al file");
    case Err::ObjectRequired:
        return QStringLiteral("Variabile oggetto o variabile del blocco With non impostata");
    case Err::ObjectCannotBeCreated:
        return QStringLiteral("Impossibile creare il componente");
    case Err::DuplicateKey:
        return QStringLiteral("Chiave già associata a un elemento dell'insieme");
    // Any number without a case of its own, including 0 and negatives, gets this text.
    default:
        return QStringLiteral("Errore definito dall'applicazione o dall'oggetto");
    }
}

cErrore ErroreCorrente(std::exception_ptr eccezione) {
    try {
        // A null pointer throws nothing and falls through to the plain InternalError at the end.
        if (eccezione)
            std::rethrow_exception(eccezione);
    } catch (const cErrore& e) {
        // cErrore derives from std::exception, so it must be caught first. Otherwise it would be
        // turned into an InternalError carrying its what() text.
        return e;
    } catch (const std::bad_alloc&) {
        return cErrore(Err::OutOfMemory);
    } catch (const std::exception& e) {
        // An exception whose what() is empty gets the standard "Errore interno" through the
        // constructor.
        return cErrore(Err::InternalError, QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    // Reached for a null pointer or for anything thrown that is not a std::exception.
    return cErrore(Err::InternalError);
}
