// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The feedback box after every answer: right, or wrong with the correct letter.
class frmMessage : public QDialog {
    Q_OBJECT
public:
    // mainForm places the box (its outer left + 100 twips, top + 3200 twips). An explanation,
    // when given, stands below the usual text: the box grows to fit it, and it wraps and scrolls
    // when long.
    frmMessage(QWidget* mainForm, qint32 rispostaCorretta, qint32 rispostaData,
               const QString& spiegazione = QString());
    // Places the box, frame and all, inside `zona` (global coordinates): centred across it, its
    // bottom on the zone's bottom, and on the screen. The test window gives the room above its
    // answers, so that no control and no answer is hidden while the box is open.
    void Colloca(const QRect& zona);
    // The texts shown, for tests.
    QString Riga1() const;
    QString Riga2() const;
    QString Spiegazione() const;

private:
    // Wide enough for the title bar to show the whole title beside its buttons.
    void AdattaAlTitolo();

    QWidget* m_mainForm;
    qint32 m_corretta;
    qint32 m_data;
    QWidget* m_band = nullptr;
    QLabel* m_riga1 = nullptr;
    QLabel* m_riga2 = nullptr;
    QPushButton* m_ok = nullptr;
    QScrollArea* m_scorri = nullptr;
    QLabel* m_spiegazione = nullptr;

    void AggiungiSpiegazione(const QString& testo);
};
