// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ucsElab.h"

#include "platform/core/cErrore.h"
#include "platform/ui/Geometria.h"
#include "platform/ui/UiServices.h"
#include "printer/logic/CTessaro.h"
#include "printer/wizard/ModGlobalStampa.h"
#include "printer/wizard/ProgressSlider.h"

#include <QTimer>
#include <exception>
#include <new>

namespace tessaro {

namespace geo = platform::geo;
namespace ui = platform::ui;

// Forward-only: once this page is shown, UpdateButtons never enables Indietro on it.
ucsElab::ucsElab(QWidget* parent)
    : cPagina(parent, QStringLiteral("Attendere!"),
              QStringLiteral("E' in corso l'elaborazione del documento"), true) {
    Titolo(QStringLiteral("Creazione del documento in corso..."), 780, 630, QColor(255, 255, 192));
    slider = new ProgressSlider(this);
    slider->setObjectName(QStringLiteral("slider"));
    slider->move(geo::TwipsToPxX(780), geo::TwipsToPxY(1290));
    // A 100 ms timer delays the build past Enter, so the page and its bar are shown before the
    // long Build call runs.
    timStarter = new QTimer(this);
    timStarter->setInterval(100);
    connect(timStarter, &QTimer::timeout, this, &ucsElab::timStarter_Timer);
}

ucsElab::~ucsElab() {
    m_oPrinter.reset();
}

void ucsElab::Enter() {
    // All three buttons are off during the build, and with Esci disabled closeEvent also refuses a
    // close from the title bar.
    SetWizardButtons(false, false, false);
    timStarter->start();
}

void ucsElab::timStarter_Timer() {
    // Stopped on the first tick, so each Enter runs the build once.
    timStarter->stop();
    m_oPrinter = g_oPrinter;
    if (m_oPrinter) {
        m_oPrinter->Formato = g_nFormato;
        m_oPrinter->MostraArgomenti = g_bMostraArgomenti;
        m_oPrinter->MostraCodici = g_bMostraCodici;
        m_oPrinter->MostraDifficolta = g_bMostraDifficolta;
        // The bar is connected only for this build and disconnected right after, so a later pass
        // does not add a second connection.
        const auto cMax =
            connect(m_oPrinter.get(), &CTessaro::OnSetMax, slider, &ProgressSlider::SetBarUpper);
        const auto cCur =
            connect(m_oPrinter.get(), &CTessaro::OnSetCurrent, slider, &ProgressSlider::SetBarValue);

        // numero stays 0 when Build returns normally. Any thrown object is caught, and its number
        // and description come from ErroreCorrente.
        int numero = 0;
        QString descrizione;
        try {
            m_oPrinter->Build();
        } catch (...) {
            const cErrore errore = ErroreCorrente();
            numero = errore.Numero();
            descrizione = errore.Descrizione();
        }
        disconnect(cMax);
        disconnect(cCur);

        // Failing to create the word processor object gets its own message. Any other nonzero
        // number is shown with its description.
        if (numero == Err::ObjectCannotBeCreated) {
            ui::Messaggio(
                window(),
                QStringLiteral("Errore in fase di creazione del documento: non è stato possibile "
                               "interfacciarsi con Microsoft Word.\n\nAccertarsi che sul PC sia "
                               "presente un'installazione funzionante di MS-Word (97/2000/XP/2003 o "
                               "una versione successiva)."),
                ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Attenzione!"));
        } else if (numero != 0) {
            ui::Messaggio(window(),
                          QStringLiteral("Errore inaspettato in fase di creazione del documento: ") +
                              QString::number(numero) + QStringLiteral(" - ") + descrizione,
                          ui::Pulsanti::OK, ui::Icona::Critico, QStringLiteral("Attenzione!"));
        }
    }
    // Whatever happened, including a missing g_oPrinter, the page releases its reference and moves
    // to the next step.
    SetWizardButtons(false, false, true);
    m_oPrinter.reset();
    WizardNext();
}

} // namespace tessaro
