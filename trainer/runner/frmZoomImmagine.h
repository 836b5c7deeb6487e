// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom window of a question's image: fit to the window or 100 %, the wheel and + / - zoom
// (the wheel around the pointer), a drag pans, Esc closes.

#include <QDialog>
#include <QImage>
#include <QPointF>

class QLabel;

class frmZoomImmagine : public QDialog {
    Q_OBJECT
public:
    frmZoomImmagine(QWidget* parent, const QImage& immagine, const QString& titolo);

    // The scale shown (1 = 100 %), whether it follows the window's size, and the image's
    // top-left corner in the view's coordinates. For tests.
    double Scala() const { return m_scala; }
    bool Adattata() const { return m_adatta; }
    QPointF Origine() const { return m_origine; }

    void Adatta();
    void Reale();
    // Zooms by this factor keeping the point of the view under the given place still.
    void Ingrandisci(double fattore, QPointF fisso);

    static constexpr double ScalaMinima = 0.05;
    static constexpr double ScalaMassima = 16.0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void Limita();
    void AggiornaStato();

    QImage m_immagine;
    QWidget* m_vista = nullptr;
    QLabel* m_stato = nullptr;
    double m_scala = 1.0;
    bool m_adatta = true;
    QPointF m_origine;
    QPointF m_trascinaDa;
    bool m_trascina = false;
};
