// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmModal.h"

#include "platform/ui/Geometria.h"
#include "platform/ui/TestoAdattato.h"
#include "trainer/runner/cMousePointer.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace geo = platform::geo;
namespace ui = platform::ui;

// The named face is tried first, then the two metric-alike faces in order. If none of them is
// installed, the system default is used.
QFont FontDisegno(const QString& famiglia, double punti, bool grassetto, bool corsivo) {
    QFont f;
    f.setFamilies({famiglia, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    return f;
}

namespace {

// A one-shot event filter, parented to the window so it dies with it, that runs the action on the
// window's first activation or showing.
class cPrimaAttivazione : public QObject {
public:
    cPrimaAttivazione(QWidget* finestra, std::function<void()> azione)
        : QObject(finestra), m_finestra(finestra), m_azione(std::move(azione)) {
        finestra->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        // Whichever of WindowActivate or Show arrives first triggers the action. The filter is
        // removed before queueing, so a later event cannot queue it a second time.
        if (obj == m_finestra && (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)) {
            m_finestra->removeEventFilter(this);
            // The zero-delay timer uses the window as its context, so the action runs after the
            // current event is handled, and not at all if the window is destroyed first.
            QTimer::singleShot(0, m_finestra, m_azione);
            // deleteLater, not delete, because the object is still inside its own eventFilter
            // call.
            deleteLater();
        }
        // Returns false so the window still receives the event.
        return false;
    }

private:
    QWidget* m_finestra;
    std::function<void()> m_azione;
};

} // namespace

void AllaPrimaAttivazione(QWidget* finestra, std::function<void()> azione) {
    // Not leaked: the filter's parent is finestra, and it deletes itself after firing.
    new cPrimaAttivazione(finestra, std::move(azione));
}

frmModal::frmModal(IModalProcess& process, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_process(process) {
    setModal(true);
    setFixedSize(geo::TwipsToPxX(7110), geo::TwipsToPxY(450));

    lbText = new QLabel(this);
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setGeometry(geo::TwipsRect(90, 90, 5565, 255));
    lbText->setFont(FontDisegno(QStringLiteral("Arial"), 11.25, true));
    lbText->setTextFormat(Qt::PlainText);

    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setGeometry(geo::TwipsRect(5790, 30, 1305, 405));
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmModal::Annulla);

    // Load: caption, message line and, for a process that cannot be stopped, the hourglass.
    const QString caption = m_process.WindowCaption();
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Attendere prego.") : caption);
    const QString testo = m_process.WindowText();
    lbText->setText(testo.isEmpty() ? QStringLiteral("Elaborazione in corso...") : testo);
    ui::AdattaLarghezza(lbText, lbText->width());
    // The label's designed 5565 by 255 twip box is set again after AdattaLarghezza.
    lbText->setGeometry(geo::TwipsRect(90, 90, 5565, 255));
    // The button shows only once the process is known to allow it (at the first activation).
    cmdAnnulla->setVisible(false);
    cmdAnnulla->setEnabled(false);
    // The wait pointer appears only for a process that cannot be aborted. m_attesaMouse.reset() in
    // Esegui restores the pointer.
    if (!m_process.AbortAllowed()) {
        m_attesaMouse = std::make_unique<cMousePointer>();
        m_attesaMouse->SetWait();
    }

    // Centred on the primary screen's available area. Without a primary screen the window keeps
    // its default position.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    // Esegui runs only once exec's event loop is running and the window is active or shown.
    AllaPrimaAttivazione(this, [this] { Esegui(); });
}

frmModal::~frmModal() = default;

void frmModal::Esegui() {
    // Guards against a second run, since Execute must happen exactly once.
    if (!m_daEseguire)
        return;
    m_daEseguire = false;
    const bool annullabile = m_process.AbortAllowed();
    cmdAnnulla->setVisible(annullabile);
    cmdAnnulla->setEnabled(annullabile);
    // Lets the window paint its text and the Annulla button before Execute, while ignoring clicks
    // and keys queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        m_process.Execute();
    } catch (...) {
        // The exception is kept, not rethrown, because here it would cross the event loop.
        // EseguiProcessoModale rethrows it after exec returns.
        m_errore = std::current_exception();
    }
    // Unload: the pointer comes back as soon as the operation is over.
    m_attesaMouse.reset();
    // accept ends exec in EseguiProcessoModale.
    accept();
}

void frmModal::Annulla() {
    try {
        m_process.Abort();
    } catch (...) {
        // A failing request to stop is ignored; the operation ends when Execute returns.
    }
}

// The inner scope destroys the dialog, and so restores the mouse pointer, before any stored
// exception is rethrown to the caller.
void EseguiProcessoModale(IModalProcess& process, QWidget* parent) {
    std::exception_ptr errore;
    {
        frmModal dlg(process, parent);
        dlg.exec();
        errore = dlg.ErroreProcesso();
    }
    if (errore)
        std::rethrow_exception(errore);
}
