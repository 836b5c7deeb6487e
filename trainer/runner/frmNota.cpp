// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmNota.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Deletes itself when closed, so a caller reads Testo() while the dialog still exists and keeps no
// pointer to it afterwards.
frmNota::frmNota(QWidget* parent, const QString& domanda, const QString& nota) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNota"));
    setWindowTitle(QStringLiteral("Nota personale"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* intro =
        new QLabel(domanda.size() > 300 ? domanda.left(300) + QStringLiteral("...") : domanda, this);
    intro->setWordWrap(true);
    intro->setObjectName(QStringLiteral("lbDomanda"));
    // Starts with the note already saved; when that is empty the placeholder shows instead.
    m_testo = new QPlainTextEdit(nota, this);
    m_testo->setObjectName(QStringLiteral("txtNota"));
    // Tab moves the focus on to the buttons instead of typing a tab into the note.
    m_testo->setTabChangesFocus(true);
    m_testo->setPlaceholderText(
        QStringLiteral("Perché ho sbagliato, cosa ricordare... (vuota: nessuna nota)"));
    auto* pulsanti = new QDialogButtonBox(this);
    QPushButton* salva = pulsanti->addButton(QStringLiteral("Salva"), QDialogButtonBox::AcceptRole);
    salva->setObjectName(QStringLiteral("cmdSalvaNota"));
    pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdAnnullaNota"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_testo, 1);
    layout->addWidget(pulsanti);
    resize(520, 320);
    // Focus and cursor at the end, so typing goes on after an existing note.
    m_testo->setFocus();
    m_testo->moveCursor(QTextCursor::End);
}

QString frmNota::Testo() const {
    return m_testo->toPlainText();
}

void frmNota::SetTesto(const QString& testo) {
    m_testo->setPlainText(testo);
}
