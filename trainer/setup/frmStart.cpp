#include "trainer/setup/frmStart.h"

#include "trainer/setup/ModGlobal.h"

frmStart::frmStart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pelmora - ") + DescrizioneConcorso);
}

frmStart* frmStart::MostraNuova() {
    auto* f = new frmStart;
    f->show();
    return f;
}
