#include "printer/wizard/ucsFine.h"

#include "printer/ModGlobalStampa.h"
#include "printer/wizard/frmMain.h"

namespace tessaro {

ucsFine::ucsFine(QWidget* parent) : cPagina(parent) {
    Titolo(QStringLiteral("Operazione conclusa!"));
    Corpo(QStringLiteral("Clicca su \"Fine\" per uscire dal programma."), 1170);
}

void ucsFine::Enter() {
    // The build may have left the word processor in front: bring the wizard back.
    if (g_frmMain) {
        g_frmMain->raise();
        g_frmMain->activateWindow();
    }
}

} // namespace tessaro
