#pragma once
#include "trainer/runner/IModalProcess.h"

#include <QDialog>
#include <QFont>
#include <exception>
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

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void AccodaEsecuzione();
    void Esegui();
    void Annulla();

    IModalProcess& m_process;
    bool m_daEseguire = true;
    bool m_inCoda = false;
    std::unique_ptr<cMousePointer> m_attesaMouse;
    std::exception_ptr m_errore;
};

// A font asked for by its design name, falling back to metric-alike faces and then to the
// system's default where the named face is missing.
QFont FontDisegno(const QString& famiglia, double punti, bool grassetto, bool corsivo = false);
