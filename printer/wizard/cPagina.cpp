#include "printer/wizard/cPagina.h"

#include "platform/Geometria.h"
#include "platform/TestoAdattato.h"

#include <QLabel>

namespace tessaro {

namespace geo = platform::geo;
namespace ui = platform::ui;

QLabel* EtichettaTrasparente(QWidget* parent, const QString& testo, const QString& famiglia, double punti,
                             bool grassetto, const QColor& colore) {
    auto* l = new QLabel(testo, parent);
    QFont f(famiglia);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    l->setFont(f);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colore);
    l->setPalette(p);
    l->setTextFormat(Qt::PlainText);
    return l;
}

cPagina::cPagina(QWidget* parent) : QWidget(parent) {
    resize(geo::TwipsToPxX(7920), geo::TwipsToPxY(4005));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 96, 160));
    setPalette(p);
    setAutoFillBackground(true);
}

QLabel* cPagina::Titolo(const QString& testo, double x, double y, const QColor& colore) {
    QLabel* l = EtichettaTrasparente(this, testo, QStringLiteral("Arial"), 14.25, true, colore);
    l->setObjectName(QStringLiteral("lbTitolo"));
    l->move(geo::TwipsToPxX(x), geo::TwipsToPxY(y));
    // A wider stand-in face still keeps the title on the page.
    ui::AdattaLarghezza(l, width() - l->x() - geo::TwipsToPxX(120));
    return l;
}

QLabel* cPagina::Corpo(const QString& testo, double y, double larghezza, double altezza) {
    QLabel* l = EtichettaTrasparente(this, testo, QStringLiteral("Arial"), 12, false, QColor(224, 224, 224));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(geo::TwipsRect(780, y, larghezza, altezza));
    ui::AdattaAlRiquadro(l);
    return l;
}

} // namespace tessaro
