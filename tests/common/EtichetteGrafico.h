// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels "name (count)" on the left axis of a bar chart, read as the chart draws them: each keeps
// its bracket whole and what is left of its name is the name's start, the chart cut none of them,
// and each lies in the room left of the plot, inside the chart.
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHash>
#include <QStringList>

namespace prova {

// `intere`: the labels before shortening, bottom up. One line per fault.
inline QStringList EtichetteTagliate(QChartView* v, const QStringList& intere) {
    QStringList difetti;
    QBarCategoryAxis* asse = nullptr;
    for (QAbstractAxis* a : v->chart()->axes(Qt::Vertical))
        if (auto* b = qobject_cast<QBarCategoryAxis*>(a))
            asse = b;
    if (!asse)
        return {QStringLiteral("%1: no category axis").arg(v->objectName())};
    const QStringList mostrate = asse->categories();
    if (mostrate.size() != intere.size())
        return {QStringLiteral("%1: %2 labels for %3 categories")
                    .arg(v->objectName())
                    .arg(mostrate.size())
                    .arg(intere.size())};
    if (asse->labelsTruncated())
        difetti << QStringLiteral("%1: the chart cut some labels").arg(v->objectName());
    // The text items the chart drew, by their text.
    QHash<QString, QRectF> disegnate;
    for (QGraphicsItem* i : v->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i); t && t->isVisible())
            disegnate.insert(t->toPlainText(), t->sceneBoundingRect());
    const QRectF grafico = v->chart()->plotArea();
    for (int i = 0; i < intere.size(); ++i) {
        const QString& intera = intere[i];
        QString mostrata = mostrate[i];
        const qsizetype aperta = intera.lastIndexOf(QStringLiteral(" ("));
        QString coda = aperta > 0 ? intera.mid(aperta) : QString();
        const QString nome = intera.left(intera.size() - coda.size());
        // A topic never practised may say so by its count of answers where the words do not fit.
        if (coda == QLatin1String(" (mai praticato)") && mostrata.endsWith(QLatin1String(" (0)")))
            coda = QStringLiteral(" (0)");
        const auto difetto = [&](const QString& cosa) {
            difetti << QStringLiteral("%1: \"%2\" shown as \"%3\": %4")
                           .arg(v->objectName(), intera, mostrata, cosa);
        };
        if (!mostrata.endsWith(coda)) {
            difetto(QStringLiteral("its bracket is not whole"));
            continue;
        }
        QString resto = mostrata.chopped(coda.size()).remove(QChar(0x200B));
        if (resto.endsWith(QChar(0x2026)))
            resto.chop(1);
        else if (resto != nome)
            difetto(QStringLiteral("the name changed"));
        if (!nome.startsWith(resto))
            difetto(QStringLiteral("not the start of the name"));
        const auto it = disegnate.constFind(mostrata);
        if (it == disegnate.cend()) {
            difetto(QStringLiteral("not drawn whole"));
            continue;
        }
        if (it->left() < 0 || it->right() > grafico.left() + 1)
            difetto(QStringLiteral("drawn at %1..%2, the plot begins at %3")
                        .arg(it->left())
                        .arg(it->right())
                        .arg(grafico.left()));
    }
    return difetti;
}

} // namespace prova
