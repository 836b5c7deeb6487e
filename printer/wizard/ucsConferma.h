#pragma once
#include "printer/wizard/cPagina.h"

namespace tessaro {

// Step 5: everything is ready.
class ucsConferma : public cPagina {
    Q_OBJECT
public:
    explicit ucsConferma(QWidget* parent = nullptr);
    QString AHeader() const override { return QStringLiteral("Clicca su Avanti!"); }
    QString ADescription() const override {
        return QStringLiteral("Tutto è pronto per la generazione del documento");
    }
};

} // namespace tessaro
