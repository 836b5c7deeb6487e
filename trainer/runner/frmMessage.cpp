// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmMessage.h"

#include "bank/cQuesito.h"
#include "platform/ui/Geometria.h"
#include "trainer/runner/frmModal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace geo = platform::geo;

namespace {
QString lettera(qint32 risposta) {
    const QString l = LetteraRisposta(risposta);
    return l.isEmpty() ? QString::number(risposta) : l;
}
} // namespace

frmMessage::frmMessage(QWidget* mainForm, qint32 rispostaCorretta, qint32 rispostaData,
                       const QString& spiegazione)
    : QDialog(mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_mainForm(mainForm), m_corretta(rispostaCorretta), m_data(rispostaData) {
    setWindowTitle(QStringLiteral("Esito risposta"));
    setModal(true);
    setFixedSize(geo::TwipsToPxX(2595), geo::TwipsToPxY(1575));

    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("picBand"));
    m_band->setGeometry(geo::TwipsRect(-390, 150, 5295, 495));
    m_band->setAutoFillBackground(true);

    m_riga1 = new QLabel(m_band);
    m_riga1->setObjectName(QStringLiteral("lbRiga1"));
    m_riga1->setFont(FontDisegno(QStringLiteral("Tahoma"), 14.25, true));
    m_riga1->setAttribute(Qt::WA_TranslucentBackground);

    m_riga2 = new QLabel(this);
    m_riga2->setObjectName(QStringLiteral("lbRiga2"));
    m_riga2->setFont(FontDisegno(QStringLiteral("Tahoma"), 8.25, true));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(geo::TwipsRect(600, 1110, 1365, 345));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    QColor fondo;
    if (m_data == m_corretta) {
        fondo = QColor(192, 255, 192);
        m_riga1->setText(QStringLiteral("Risposta esatta!"));
    } else {
        fondo = QColor(255, 32, 32);
        m_riga1->setText(QStringLiteral("Risposta errata!"));
        m_riga2->setText(QStringLiteral("La risposta corretta è la '") + lettera(m_corretta) +
                         QStringLiteral("'"));
    }
    QPalette p = m_band->palette();
    p.setColor(QPalette::Window, fondo);
    m_band->setPalette(p);

    // Both lines are sized to their text.
    m_riga1->adjustSize();
    m_riga1->move(geo::TwipsToPxX(540), geo::TwipsToPxY(60));
    m_riga2->adjustSize();
    m_riga2->move(geo::TwipsToPxX(90), geo::TwipsToPxY(750));
    // A face wider than the designed one must not push the text out of the box.
    const int margine = geo::TwipsToPxX(90);
    const int destra1 = m_band->x() + m_riga1->x() + m_riga1->width();
    const int destra2 = m_riga2->x() + m_riga2->width();
    const int necessaria = std::max(destra1, destra2) + margine;
    if (necessaria > width())
        setFixedWidth(necessaria);
    AdattaAlTitolo();
    if (!spiegazione.isEmpty())
        AggiungiSpiegazione(spiegazione);

    if (m_mainForm) {
        const QPoint origine = m_mainForm->frameGeometry().topLeft();
        move(origine.x() + geo::TwipsToPxX(100), origine.y() + geo::TwipsToPxY(3200));
    }
    if (m_scorri) {
        // Grown by its explanation, the box stays whole on the screen.
        if (const QScreen* schermo = m_mainForm ? m_mainForm->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = schermo->availableGeometry();
            move(std::clamp(x(), area.left(), std::max(area.left(), area.right() - width())),
                 std::clamp(y(), area.top(), std::max(area.top(), area.bottom() - height() - 40)));
        }
    }
    m_ok->setFocus();
    // A screen reader says the result as the box opens: its name and its lines.
    setAccessibleName(windowTitle());
    setAccessibleDescription(
        m_riga2->text().isEmpty() ? m_riga1->text() : m_riga1->text() + QLatin1Char(' ') + m_riga2->text());
    m_ok->setAccessibleDescription(QStringLiteral("Chiude l'esito e passa al quesito seguente"));
}

void frmMessage::AdattaAlTitolo() {
    // The title bar's face is the window system's; the application's bold face is as wide or
    // wider on the desktops we know. Beside the title stand the icon and the close button, each
    // about as wide as the bar is high.
    QFont f = QApplication::font();
    f.setBold(true);
    const QFontMetrics fm(f);
    const int barra = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), fm.height());
    const int necessaria = fm.horizontalAdvance(windowTitle()) + 3 * barra;
    if (necessaria > width()) {
        setFixedWidth(necessaria);
        // The OK button stays in the middle of the wider box.
        m_ok->move((width() - m_ok->width()) / 2, m_ok->y());
        m_band->resize(std::max(m_band->width(), width() - m_band->x()), m_band->height());
    }
}

void frmMessage::Colloca(const QRect& zona) {
    // The frame around the box: on a window system it adds a title bar and borders. A window
    // made by the system knows its frame where the system tells it at once.
    if (!testAttribute(Qt::WA_WState_Created))
        create();
    const QRect telaio = frameGeometry();
    QMargins bordi(geometry().left() - telaio.left(), geometry().top() - telaio.top(),
                   telaio.right() - geometry().right(), telaio.bottom() - geometry().bottom());
    // Before its first showing a window knows no frame yet; a desktop will give it a title bar.
    const bool decorato = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                          QGuiApplication::platformName() != QLatin1String("minimal");
    if (decorato && bordi.top() == 0)
        bordi.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const int larghezza = width() + bordi.left() + bordi.right();
    const int altezza = height() + bordi.top() + bordi.bottom();
    QPoint p(zona.left() + (zona.width() - larghezza) / 2, zona.bottom() + 1 - altezza);
    const QScreen* s = QGuiApplication::screenAt(zona.center());
    if (!s)
        s = m_mainForm ? m_mainForm->screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect a = s->availableGeometry();
        p.setX(std::clamp(p.x(), a.left(), std::max(a.left(), a.right() + 1 - larghezza)));
        p.setY(std::clamp(p.y(), a.top(), std::max(a.top(), a.bottom() + 1 - altezza)));
    }
    move(p); // move() places the frame's top left corner
}

void frmMessage::AggiungiSpiegazione(const QString& testo) {
    // Wider than the bare box, so that a few lines read well; as tall as the text up to half the
    // screen, then it scrolls. The OK button moves below it and keeps Enter; Esc still closes.
    const QScreen* schermo = m_mainForm ? m_mainForm->screen() : QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    const int margine = geo::TwipsToPxX(90);
    const int larghezza = std::min(std::max(width(), geo::TwipsToPxX(6600)), area.width() - 40);
    const int sopra = m_ok->y();

    m_spiegazione = new QLabel(testo);
    m_spiegazione->setObjectName(QStringLiteral("lbSpiegazione"));
    m_spiegazione->setWordWrap(true);
    m_spiegazione->setTextFormat(Qt::PlainText);
    m_spiegazione->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_spiegazione->setFont(FontDisegno(QStringLiteral("Tahoma"), 9.75, false));
    m_spiegazione->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scorri = new QScrollArea(this);
    m_scorri->setObjectName(QStringLiteral("scrSpiegazione"));
    m_scorri->setFocusPolicy(Qt::NoFocus);
    m_scorri->setWidgetResizable(true);
    m_scorri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scorri->setWidget(m_spiegazione);

    const int interna = larghezza - 2 * margine - m_scorri->verticalScrollBar()->sizeHint().width() - 4;
    const int altezzaTesto = m_spiegazione->heightForWidth(interna) + 8;
    const int altezzaMassima = std::max(area.height() / 2, 120);
    const int altezza = std::min(altezzaTesto, altezzaMassima);
    m_scorri->setGeometry(margine, sopra, larghezza - 2 * margine, altezza);
    m_ok->move((larghezza - m_ok->width()) / 2, sopra + altezza + geo::TwipsToPxY(120));
    m_band->resize(std::max(m_band->width(), larghezza + 2 * geo::TwipsToPxX(390)), m_band->height());
    setFixedSize(larghezza, m_ok->y() + m_ok->height() + geo::TwipsToPxY(120));
}

QString frmMessage::Spiegazione() const {
    return m_spiegazione ? m_spiegazione->text() : QString();
}

QString frmMessage::Riga1() const {
    return m_riga1->text();
}
QString frmMessage::Riga2() const {
    return m_riga2->text();
}
