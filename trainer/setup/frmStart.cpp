#include "trainer/setup/frmStart.h"

#include "trainer/setup/ModEstrazione.h"
#include "trainer/setup/ModGlobal.h"

frmStart::frmStart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pelmora - ") + DescrizioneConcorso);
}

frmStart::~frmStart() = default;

frmStart* frmStart::MostraNuova() {
    auto* f = new frmStart;
    f->show();
    return f;
}

bool frmStart::AbortAllowed() const {
    return false;
}
QString frmStart::WindowCaption() const {
    return {};
}
QString frmStart::WindowText() const {
    return QStringLiteral("Estrazione quesiti in corso...");
}
void frmStart::Execute() {
    ScriviLog(QStringLiteral("DOM:") + RigaImpostazioni());
    EstraiQuesiti();
}
void frmStart::Abort() {}
