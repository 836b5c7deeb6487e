// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmMessage.h"

#include "bank/cQuesito.h"
#include "platform/ui/Geometria.h"
#include "trainer/runner/frmModal.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace geo = platform::geo;

namespace {
QString lettera(qint32 risposta) {
    const QString l = LetteraRisposta(risposta);
    return l.isEmpty() ? QString::number(risposta) : l;
}
} // namespace

frmMessage::frmMessage(QWidget* mainForm, qint32 rispostaCorretta, qint32 rispostaData)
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

    if (m_mainForm) {
        const QPoint origine = m_mainForm->frameGeometry().topLeft();
        move(origine.x() + geo::TwipsToPxX(100), origine.y() + geo::TwipsToPxY(3200));
    }
    m_ok->setFocus();
}

QString frmMessage::Riga1() const {
    return m_riga1->text();
}
QString frmMessage::Riga2() const {
    return m_riga2->text();
}
