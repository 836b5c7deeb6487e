// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cQuesito.h"

#include "bank/ModEncoding.h"
#include "bank/ModNumeri.h"
#include "platform/core/Random.h"
#include "platform/core/cErrore.h"

#include <QList>

namespace {
bool g_lowerCase = false;

bool toInt32(const QByteArray& s, qint32& out) {
    return ModNumeri::LeggiIntero32(s, out) == 0;
}
} // namespace

const QByteArray& cQuesito::Risposta(int lettera) const {
    if (lettera < 1 || lettera > 5)
        throw cErrore(Err::SubscriptOutOfRange);
    return m_risposte[size_t(lettera - 1)];
}

void cQuesito::SetRisposta(int lettera, const QByteArray& testo) {
    if (lettera < 1 || lettera > 5)
        throw cErrore(Err::SubscriptOutOfRange);
    m_risposte[size_t(lettera - 1)] = testo;
}

QString cQuesito::VisualDescrizione() const {
    return ModEncoding::SenzaSpaziEsterni(
        ModEncoding::VisualText(ModEncoding::DecodeText(Descrizione), g_lowerCase));
}

QString cQuesito::VisualRisposta(int lettera) const {
    return ModEncoding::SenzaSpaziEsterni(
        ModEncoding::VisualText(ModEncoding::DecodeText(Risposta(lettera)), g_lowerCase));
}

QString cQuesito::VisualCommento() const {
    if (Commento.isEmpty())
        return QString();
    return ModEncoding::SenzaSpaziEsterni(
        ModEncoding::VisualText(ModEncoding::DecodeText(Commento), g_lowerCase));
}

QByteArray cQuesito::Serial() const {
    QList<QByteArray> parti{QByteArray::number(Codice), Descrizione, QByteArray::number(RispostaCorretta),
                            QByteArray::number(RispostaData), QByteArray::number(Difficolta)};
    for (const QByteArray& r : m_risposte)
        parti.append(r);
    parti.append(QByteArray::number(IDGazzetta));
    return parti.join('\0');
}

void cQuesito::SetSerial(const QByteArray& serial) {
    const QList<QByteArray> p = serial.split('\0');
    auto n = [&](int i, qint32& campo) {
        if (i < p.size())
            toInt32(p[i], campo);
    };
    n(0, Codice);
    if (p.size() > 1)
        Descrizione = p[1];
    n(2, RispostaCorretta);
    n(3, RispostaData);
    n(4, Difficolta);
    for (int k = 0; k < 5; ++k)
        if (p.size() > 5 + k)
            m_risposte[size_t(k)] = p[5 + k];
    n(10, IDGazzetta);
}

cQuesitoPtr cQuesito::GetClone() const {
    // Same as reading back the serial form, without its limits on texts holding a NUL.
    auto c = std::make_shared<cQuesito>();
    c->Codice = Codice;
    c->Descrizione = Descrizione;
    c->IDGazzetta = IDGazzetta;
    c->RispostaCorretta = RispostaCorretta;
    c->RispostaData = RispostaData;
    c->Difficolta = Difficolta;
    c->m_risposte = m_risposte;
    c->Commento = Commento;
    c->Immagini = Immagini;
    return c;
}

quint16 cQuesito::ShuffleAnswers(int nNumRisposte) {
    if (nNumRisposte <= 0)
        return 0;
    // First the draw: the former slot whose text each slot takes. Each slot takes the first
    // number not yet taken among three bits of a draw, int(Rnd() * 256) & 7, read straight from
    // the bits (Rnd() * 256 is the top 53 bits over 2^45, exactly, so its whole part is the top
    // 8 bits).
    int da[6] = {};
    int riempiti = 0;
    bool fuori = false;
    if (nNumRisposte <= 5) {
        // The usual case, without a branch per number: a number taken or out of range is
        // written where the next one will be written again (a question draws about twenty).
        unsigned presi = 0;
        const unsigned n = unsigned(nNumRisposte);
        while (unsigned(riempiti) < n) {
            const unsigned c = unsigned(platform::Random::Bits() >> 56) & 7;
            const unsigned buono = unsigned(c < n) & ~(presi >> c);
            da[riempiti + 1] = int(c) + 1;
            presi |= buono << c;
            riempiti += int(buono & 1);
        }
    } else {
        bool preso[9] = {};
        for (int t = 1; t <= nNumRisposte; ++t) {
            int candidato;
            do
                candidato = int((platform::Random::Bits() >> 56) & 7) + 1;
            while (candidato > nNumRisposte || preso[candidato]);
            // A slot above five does not exist: the same error as reading it, once the slots
            // drawn before it are filled.
            if (candidato > 5 || t > 5) {
                fuori = true;
                break;
            }
            da[t] = candidato;
            preso[candidato] = true;
            riempiti = t;
        }
    }

    // Then the texts, with the correct and the given letter.
    const qint32 corretta = RispostaCorretta;
    const qint32 data = RispostaData;
    for (int t = 1; t <= riempiti; ++t) {
        if (corretta == da[t])
            RispostaCorretta = t;
        if (data == da[t])
            RispostaData = t;
    }
    if (!fuori) {
        // Every slot drawn takes one text of the slots drawn: the texts are moved, not copied.
        std::array<QByteArray, 5> prima;
        quint16 disposizione = 0;
        for (int t = 1; t <= riempiti; ++t) {
            prima[size_t(t - 1)] = std::move(m_risposte[size_t(t - 1)]);
            disposizione |= quint16(da[t] << (3 * (t - 1)));
        }
        for (int t = 1; t <= riempiti; ++t)
            m_risposte[size_t(t - 1)] = std::move(prima[size_t(da[t] - 1)]);
        return disposizione;
    }
    const std::array<QByteArray, 5> prima = m_risposte;
    for (int t = 1; t <= riempiti; ++t)
        m_risposte[size_t(t - 1)] = prima[size_t(da[t] - 1)];
    throw cErrore(Err::SubscriptOutOfRange);
}

int cQuesito::ArrangedFrom(quint16 disposizione, int slot) {
    const int da = slot >= 1 && slot <= 5 ? (disposizione >> (3 * (slot - 1))) & 7 : 0;
    return da ? da : slot;
}

void cQuesito::SetLowerCaseRendering(bool on) {
    g_lowerCase = on;
}
bool cQuesito::LowerCaseRendering() {
    return g_lowerCase;
}

QString LetteraRisposta(qint32 slot) {
    return slot >= 1 && slot <= 5 ? QString(QChar(u'A' + slot - 1)) : QString();
}
