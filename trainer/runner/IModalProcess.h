#pragma once
#include <QString>

class QWidget;

// A long operation that runs under the modal progress window.
class IModalProcess {
public:
    virtual ~IModalProcess() = default;
    virtual bool AbortAllowed() const = 0;
    // Empty: the progress window's own caption "Attendere prego.".
    virtual QString WindowCaption() const = 0;
    // Empty: "Elaborazione in corso...".
    virtual QString WindowText() const = 0;
    virtual void Execute() = 0;
    virtual void Abort() = 0;
};

// Runs the process under a new modal progress window and returns once Execute has returned and
// the window has closed.
void EseguiProcessoModale(IModalProcess& process, QWidget* parent = nullptr);
