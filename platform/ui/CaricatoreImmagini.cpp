// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/CaricatoreImmagini.h"

#include <QCache>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace platform::ui {

namespace {

// The images decoded last, by file, weighed in KiB (at most 128 MiB); read and written on the
// user-interface thread only.
QCache<QString, QImage>& Memoria() {
    static QCache<QString, QImage> memoria(128 * 1024);
    return memoria;
}

} // namespace

CaricatoreImmagini::CaricatoreImmagini(QObject* parent) : QObject(parent) {}

CaricatoreImmagini::~CaricatoreImmagini() = default;

void CaricatoreImmagini::SvuotaMemoria() {
    Memoria().clear();
}

quint64 CaricatoreImmagini::Richiedi(const QString& percorso) {
    const quint64 richiesta = ++m_ultima;
    if (const QImage* tenuta = Memoria().object(percorso)) {
        m_inCorso = false;
        Q_EMIT Pronta(*tenuta, QString());
        return richiesta;
    }
    m_inCorso = true;
    QPointer<CaricatoreImmagini> self(this);
    QThreadPool::globalInstance()->start([self, richiesta, percorso] {
        const platform::immagini::Esito esito = platform::immagini::Leggi(percorso);
        // Back on the thread of the loader, if it still exists by then.
        QMetaObject::invokeMethod(
            qApp ? static_cast<QObject*>(qApp) : nullptr,
            [self, richiesta, percorso, esito] {
                if (self)
                    self->Arrivata(richiesta, percorso, esito);
            },
            Qt::QueuedConnection);
    });
    return richiesta;
}

void CaricatoreImmagini::Annulla() {
    ++m_ultima;
    m_inCorso = false;
}

void CaricatoreImmagini::Arrivata(quint64 richiesta, const QString& percorso,
                                  const platform::immagini::Esito& esito) {
    if (!esito.immagine.isNull())
        Memoria().insert(percorso, new QImage(esito.immagine),
                         qMax<qsizetype>(1, esito.immagine.sizeInBytes() / 1024));
    if (richiesta != m_ultima)
        return;
    m_inCorso = false;
    Q_EMIT Pronta(esito.immagine, esito.errore);
}

} // namespace platform::ui
