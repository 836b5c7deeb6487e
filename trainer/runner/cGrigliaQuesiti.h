// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QList>
#include <QWidget>

// A grid of numbered cells, one per question of a simulation, each showing the question's state;
// a click on a cell asks to go there. Painted in one pass, so that a move repaints at once even
// with hundreds of cells.
class cGrigliaQuesiti : public QWidget {
    Q_OBJECT
public:
    enum class Stato { NonVisto, VistoSenzaRisposta, Risposto, Segnato, Attuale };
    struct Colori {
        QColor sfondo, testo;
    };
    // The face of each state; the number on it keeps a contrast of at least 4.5:1.
    static Colori ColoriStato(Stato s);
    // "Non visto", ... : the legend's words for each state.
    static QString NomeStato(Stato s);
    // The contrast ratio of two colours (1 to 21), as the accessibility guidelines define it.
    static double Contrasto(const QColor& a, const QColor& b);

    explicit cGrigliaQuesiti(QWidget* parent = nullptr);

    // One cell per question: seen, answered, flagged; the current one is drawn as such.
    struct Cella {
        bool vista = false, risposta = false, segnata = false;
    };
    void Imposta(const QList<Cella>& celle, int attuale);
    // The state a cell is drawn in (1-based); the current state wins, then the flag.
    Stato StatoCella(int posizione) const;
    // The cell under a point of the widget, 0 for none.
    int CellaIn(const QPoint& p) const;
    QRect RettangoloCella(int posizione) const;
    int Colonne() const;
    // On a short screen the cells may be lower, down to what their numbers need.
    void SetCompatta(bool compatta);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void CellaScelta(int posizione);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QList<Cella> m_celle;
    int m_attuale = 0;
    bool m_compatta = false;
};

// The legend of the grid: a swatch and the name of each state, in one column or side by side in
// several (where the height is short).
class cLegendaGriglia : public QWidget {
    Q_OBJECT
public:
    explicit cLegendaGriglia(QWidget* parent = nullptr, int colonne = 1);
};
