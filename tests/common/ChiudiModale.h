// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closes the modal windows of one kind that a test opens: a window's own event loop runs this
// object's timer, which hands each such window, once it is the active modal one, to the test's
// action and then closes it. The test never blocks on a real modal window.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace prova {

template <class T> class ChiudiModale : public QObject {
public:
    // azione sees the window before it closes; the window is then accepted (a dialog) or closed.
    explicit ChiudiModale(std::function<void(T*)> azione = {}) : m_azione(std::move(azione)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* finestra = qobject_cast<T*>(QApplication::activeModalWidget())) {
                ++m_chiuse;
                if (m_azione)
                    m_azione(finestra);
                if (auto* dialogo = qobject_cast<QDialog*>(finestra))
                    dialogo->accept();
                else
                    finestra->close();
            }
        });
        m_timer.start();
    }

    // How many windows it has closed.
    int Chiuse() const { return m_chiuse; }

private:
    std::function<void(T*)> m_azione;
    QTimer m_timer;
    int m_chiuse = 0;
};

} // namespace prova
