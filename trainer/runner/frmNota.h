// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The personal note on a question: a small box to write it, kept in the history file when saved.
// An empty note removes it.

#include <QDialog>

class QPlainTextEdit;

class frmNota : public QDialog {
    Q_OBJECT
public:
    frmNota(QWidget* parent, const QString& domanda, const QString& nota);
    QString Testo() const;
    void SetTesto(const QString& testo);

private:
    QPlainTextEdit* m_testo = nullptr;
};
