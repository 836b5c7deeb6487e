// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/runner/IModalProcess.h"

#include <QDialog>
#include <QFont>
#include <exception>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class cMousePointer;

// The modal progress window: shows a one-line message (with the hourglass unless the process can
// be interrupted), runs the process once when the window first becomes active, then closes.
class frmModal : public QDialog {
    Q_OBJECT
public:
    frmModal(IModalProcess& process, QWidget* parent = nullptr);
    ~frmModal() override;

    // True until the process has been started.
    bool DaEseguire() const { return m_daEseguire; }
    // An exception that escaped Execute, handed on by EseguiProcessoModale once the window has
    // closed (an exception must not cross the event loop).
    std::exception_ptr ErroreProcesso() const { return m_errore; }

    QLabel* lbText = nullptr;
    QPushButton* cmdAnnulla = nullptr;

private:
    void Esegui();
    void Annulla();

    IModalProcess& m_process;
    bool m_daEseguire = true;
    std::unique_ptr<cMousePointer> m_attesaMouse;
    std::exception_ptr m_errore;
};

// Runs azione once, queued, when the window first becomes active. Platforms that never activate
// a window (the offscreen one among them) have it run on the first showing instead; whichever
// comes first wins, and it never runs twice. Queued, so that the window is on screen first.
void AllaPrimaAttivazione(QWidget* finestra, std::function<void()> azione);

// A font asked for by its design name, falling back to metric-alike faces and then to the
// system's default where the named face is missing.
QFont FontDisegno(const QString& famiglia, double punti, bool grassetto, bool corsivo = false);
