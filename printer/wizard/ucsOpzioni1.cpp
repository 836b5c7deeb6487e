// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ucsOpzioni1.h"

#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "printer/wizard/ModGlobalStampa.h"

#include <QCheckBox>
#include <algorithm>

namespace tessaro {

namespace geo = platform::geo;

namespace {
QCheckBox* casella(QWidget* parent, const QString& nome, const QString& testo, double y) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    c->setFont(f);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, QColor(224, 224, 224));
    c->setPalette(p);
    c->setAttribute(Qt::WA_TranslucentBackground);
    // The designed width, widened when the system's font draws the text wider than Arial would.
    QRect r = geo::TwipsRect(780, y, 5985, 300);
    r.setWidth(std::max(r.width(), std::min(c->sizeHint().width(), geo::TwipsToPxX(7920 - 780 - 120))));
    r.setHeight(std::max(r.height(), c->sizeHint().height()));
    c->setGeometry(r);
    // Still wider than the page allows: the text is made smaller instead.
    platform::ui::AdattaLarghezza(c, r.width());
    return c;
}
} // namespace

ucsOpzioni1::ucsOpzioni1(QWidget* parent)
    : cPagina(parent, QStringLiteral("Opzioni"), QStringLiteral("Indicare le impostazioni del documento")) {
    Titolo(QStringLiteral("Personalizza il contenuto del documento:"));
    ckArgomenti = casella(this, QStringLiteral("ckArgomenti"),
                          QStringLiteral("Scrivi l'argomento accanto al testo della domanda"), 1590);
    ckNumeri = casella(this, QStringLiteral("ckNumeri"),
                       QStringLiteral("Riporta il numero identificativo di ciascuna domanda"), 2070);
    ckDifficolta = casella(this, QStringLiteral("ckDifficolta"),
                           QStringLiteral("Riporta il livello di difficoltà di ciascuna domanda"), 2550);
    // Below the hidden difficulty box, where the next free line stands.
    ckSpiegazioni =
        casella(this, QStringLiteral("ckSpiegazioni"), QStringLiteral("Includi le spiegazioni"), 2550);
    // For a screen reader: each box by its words, and what it changes in the document.
    ckArgomenti->setAccessibleDescription(
        QStringLiteral("Ogni domanda del documento riporta il suo argomento"));
    ckNumeri->setAccessibleDescription(QStringLiteral("Ogni domanda del documento riporta il suo numero"));
    ckDifficolta->setAccessibleDescription(
        QStringLiteral("Ogni domanda del documento riporta la sua difficoltà"));
    ckSpiegazioni->setAccessibleDescription(
        QStringLiteral("Il documento riporta la spiegazione di ogni domanda che ne ha una"));
}

void ucsOpzioni1::Enter() {
    ckArgomenti->setChecked(g_bMostraArgomenti);
    ckNumeri->setChecked(g_bMostraCodici);
    ckDifficolta->setChecked(g_bMostraDifficolta);
    ckSpiegazioni->setChecked(g_bIncludiSpiegazioni);
    ckArgomenti->setVisible(true);
    // The difficulty is never offered: its box is cleared and hidden, so the option ends off.
    ckDifficolta->setChecked(false);
    ckDifficolta->setVisible(false);
}

bool ucsOpzioni1::Validate() {
    g_bMostraArgomenti = ckArgomenti->isChecked();
    g_bMostraCodici = ckNumeri->isChecked();
    g_bMostraDifficolta = ckDifficolta->isChecked();
    g_bIncludiSpiegazioni = ckSpiegazioni->isChecked();
    return true;
}

} // namespace tessaro
