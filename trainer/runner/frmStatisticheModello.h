// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// A count right-aligned in six characters, so that numbers sort right as text.
QString FormattaNumero(qint64 n);

// The rows of the statistics list: one question a row, seven text cells as shown. A row keeps
// the numbers and the encoded text; the cells are formatted and decoded when they are shown or
// sorted by, so that filling 100,000 rows costs little more than reading them. The rows are kept
// in the order they were added; sorting is a permutation over them, so a sort by a column breaks
// ties by the order of filling, in either direction.
class frmStatisticheModello : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int NumeroColonne = 7;
    struct Riga {
        qint32 Codice = 0;
        qint32 IDGazzetta = 0;
        QString Argomento;
        QByteArray TestoCodificato;
        qint32 Visualizzate = 0;
        qint32 Esatte = 0;
        qint32 Sbagliate = 0;
        bool Errata = false; // on the wrong-answer list
    };

    explicit frmStatisticheModello(QObject* parent = nullptr);

    // Where the encoded texts of rows set without them come from, when they are first shown or
    // sorted by: the texts of the questions of these codes, in that order (empty for one that is
    // not found).
    using FonteTesti = std::function<QList<QByteArray>(const QList<qint32>& codici)>;

    // Replaces every row at once (one reset, however many rows) and, when a sort column is set,
    // sorts them by it. With a source, the rows' texts are taken from it instead, a few rows at a
    // time as they are shown (all of them for a sort by the text).
    void Imposta(QList<Riga> righe, FonteTesti fonte = {});
    // Sorts by the text of a column; colonna -1 shows the rows in the order of filling.
    void Ordina(int colonna, Qt::SortOrder ordine);
    int ColonnaOrdinamento() const { return m_colonna; }
    Qt::SortOrder DirezioneOrdinamento() const { return m_direzione; }

    // The text of a cell as shown, row in display order.
    QString Cella(int riga, int colonna) const;
    // The question code of a row in display order (0 outside the rows).
    qint32 Codice(int riga) const {
        return riga >= 0 && riga < m_ordine.size() ? m_righe[m_ordine[riga]].Codice : 0;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Header texts, first-sort tags ("a" ascending, "d" or none descending) and design widths in
    // twips of the columns.
    static QString Intestazione(int colonna);
    static QString Tag(int colonna);
    static int LarghezzaTwips(int colonna);

private:
    void riordina();
    // Gets from the source the texts of these rows (indexes in the order of filling) that are
    // not decoded yet.
    void procura(const QList<qsizetype>& indici) const;
    QString cella(const Riga& r, qsizetype indice, int colonna) const;

    QList<Riga> m_righe;
    // Decoded texts, filled as rows are shown or sorted by the text.
    mutable QList<QString> m_testi;
    mutable QList<bool> m_decodificato;
    FonteTesti m_fonte;
    QList<int> m_ordine;
    int m_colonna = -1;
    Qt::SortOrder m_direzione = Qt::AscendingOrder;
};
