// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/cFsrs.h"

#include <cstdint>
#include <vector>

// Fitting the memory model to one user's answers: the log loss of its predictions, the RMSE over
// bins as the published benchmark measures it, and a gradient descent within the parameters'
// bounds. Pure arithmetic, no Qt.
namespace fsrs {

// Every answer of every question, a question's answers together and in order.
class cRisposte {
public:
    // Starts the answers of another question.
    void NuovoQuesito();
    void Aggiungi(std::int64_t giorno, bool esatta);
    std::size_t Numero() const { return m_giorno.size(); }
    std::size_t Quesiti() const { return m_inizio.size(); }
    // Answers given on a later day than the question's previous one: those the model predicts.
    std::size_t Previsioni(std::int64_t daGiorno = INT64_MIN, std::int64_t aGiorno = INT64_MAX) const;
    // The day before which the given share of the predictions falls.
    std::int64_t GiornoQuota(double quota) const;

    std::vector<std::uint32_t> m_inizio; // first answer of each question
    std::vector<std::int64_t> m_giorno;
    std::vector<std::uint8_t> m_esatta;
};

struct cMisura {
    double LogLoss = 0;
    double RmseBins = 0;
    std::size_t Previsioni = 0;
};

// How well these parameters predict the answers given on days [daGiorno, aGiorno) (the states
// are built from every answer before them).
cMisura Misura(const cRisposte& r, const Parametri& w, std::int64_t daGiorno = INT64_MIN,
               std::int64_t aGiorno = INT64_MAX);

// Fewer predictions than this, and a fit is not tried: too few to tell the user from noise.
constexpr std::size_t PrevisioniMinime = 1000;

struct cAdattamento {
    Parametri W = ParametriPredefiniti;
    bool Migliore = false;   // the fitted parameters predict the later part better than the defaults
    cMisura PredefinitiDopo; // the defaults on the later part
    cMisura AdattatiDopo;    // the fitted ones on the later part
    cMisura Predefiniti;     // the defaults on every answer
    cMisura Adattati;        // the fitted ones on every answer
    std::int64_t GiornoTaglio = 0;
    int Passi = 0;
};

// Fits the parameters on the earlier three quarters of the predictions (gradient descent on the
// log loss, each parameter kept within its bounds) and compares them with the defaults on the
// later quarter. With fewer than PrevisioniMinime predictions nothing is fitted.
cAdattamento Adatta(const cRisposte& r, int passiMassimi = 60);

} // namespace fsrs
