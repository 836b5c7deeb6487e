// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/frmStatisticheModello.h"

#include "bank/ModEncoding.h"

#include <algorithm>
#include <numeric>

namespace {
// One entry of the column table: the header text, the default sort tag ('a' ascending, 'd'
// descending) and the width in twips.
struct Colonna {
    const char* intestazione;
    const char* tag;
    int larghezza;
};
// The positions match the column numbers used in cella and data: 0 is the code, 2 the text, 3 to 5
// the counts and 6 the E mark.
constexpr Colonna kColonne[frmStatisticheModello::NumeroColonne] = {
    {"Codice", "a", 850}, {"Argomento", "a", 1300}, {"Testo", "a", 4600}, {"N.Vis", "d", 750},
    {"N.OK", "d", 750},   {"N.Err", "d", 750},      {"E", "", 350},
};
// Guards every table lookup. Out-of-range columns give an empty header, an empty tag or a width of
// 0.
bool colonnaValida(int c) {
    return c >= 0 && c < frmStatisticheModello::NumeroColonne;
}
} // namespace

// Numbers are right-justified to six characters, so the text comparison used for sorting puts them
// in numeric order. For example, 7 becomes "     7" and 42 becomes "    42", and a space sorts
// before '4'. Numbers longer than six digits are not padded.
QString FormattaNumero(qint64 n) {
    return QString::number(n).rightJustified(6, QLatin1Char(' '));
}

frmStatisticheModello::frmStatisticheModello(QObject* parent) : QAbstractTableModel(parent) {}

QString frmStatisticheModello::Intestazione(int colonna) {
    return colonnaValida(colonna) ? QString::fromLatin1(kColonne[colonna].intestazione) : QString();
}
QString frmStatisticheModello::Tag(int colonna) {
    return colonnaValida(colonna) ? QString::fromLatin1(kColonne[colonna].tag) : QString();
}
int frmStatisticheModello::LarghezzaTwips(int colonna) {
    return colonnaValida(colonna) ? kColonne[colonna].larghezza : 0;
}

// Replaces all rows and the text source and discards the cached texts. The current sort column and
// direction are then applied again, so a reload keeps its order.
void frmStatisticheModello::Imposta(QList<Riga> righe, FonteTesti fonte) {
    beginResetModel();
    m_righe = std::move(righe);
    m_fonte = std::move(fonte);
    m_testi = QList<QString>(m_righe.size());
    m_decodificato = QList<bool>(m_righe.size(), false);
    riordina();
    endResetModel();
}

void frmStatisticheModello::Ordina(int colonna, Qt::SortOrder ordine) {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the view's current and selected rows, are captured before the
    // order changes.
    const QModelIndexList prima = persistentIndexList();
    // Where each displayed row came from, so that persistent indexes follow their rows.
    QList<int> vecchio = m_ordine;
    m_colonna = colonnaValida(colonna) ? colonna : -1;
    m_direzione = ordine;
    riordina();
    if (!prima.isEmpty()) {
        // posizioneDi inverts the new order, mapping each source row to its displayed row. For
        // example, with an old order [2,0,1] and a new order [0,1,2], an index on displayed row 0
        // refers to source row 2, which now sits at row 2.
        QList<int> posizioneDi(m_righe.size());
        for (int i = 0; i < m_ordine.size(); ++i)
            posizioneDi[m_ordine[i]] = i;
        QModelIndexList dopo;
        dopo.reserve(prima.size());
        for (const QModelIndex& p : prima)
            dopo.append(index(posizioneDi[vecchio[p.row()]], p.column()));
        changePersistentIndexList(prima, dopo);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void frmStatisticheModello::sort(int column, Qt::SortOrder order) {
    Ordina(column, order);
}

void frmStatisticheModello::riordina() {
    // m_ordine maps each displayed row to its source row; without a sort column it is the
    // identity.
    m_ordine.resize(m_righe.size());
    std::iota(m_ordine.begin(), m_ordine.end(), 0);
    if (m_colonna < 0)
        return;
    // The list's own sort: the cell texts as shown, letter case ignored; equal texts keep their
    // order. The texts of the column are made once, not at every comparison.
    if (m_colonna == 2 && m_fonte) {
        QList<qsizetype> tutte(m_righe.size());
        std::iota(tutte.begin(), tutte.end(), qsizetype(0));
        procura(tutte);
    }
    QList<QString> chiavi(m_righe.size());
    for (qsizetype i = 0; i < m_righe.size(); ++i)
        chiavi[i] = cella(m_righe[i], i, m_colonna);
    // The comparison uses the displayed strings with letter case ignored, so numeric columns rely
    // on FormattaNumero's padding.
    const auto confronta = [&chiavi](int a, int b) {
        return QString::compare(chiavi[a], chiavi[b], Qt::CaseInsensitive);
    };
    if (m_direzione == Qt::AscendingOrder)
        std::stable_sort(m_ordine.begin(), m_ordine.end(), [&](int a, int b) { return confronta(a, b) < 0; });
    else
        std::stable_sort(m_ordine.begin(), m_ordine.end(), [&](int a, int b) { return confronta(a, b) > 0; });
}

// indice is the source row. The text caches are filled from this const method.
QString frmStatisticheModello::cella(const Riga& r, qsizetype indice, int colonna) const {
    switch (colonna) {
    case 0:
        return FormattaNumero(r.IDGazzetta);
    case 1:
        return r.Argomento;
    case 2:
        // The question text decoded, without the display rendering.
        if (!m_decodificato[indice]) {
            m_testi[indice] = ModEncoding::DecodeText(r.TestoCodificato);
            m_decodificato[indice] = true;
        }
        return m_testi[indice];
    case 3:
        return FormattaNumero(r.Visualizzate);
    case 4:
        return FormattaNumero(r.Esatte);
    case 5:
        return FormattaNumero(r.Sbagliate);
    case 6:
        return r.Errata ? QStringLiteral("X") : QString();
    default:
        return {};
    }
}

// Collects the rows not yet decoded and asks the source for all of them at once. Texts are paired
// by position. If the answer is shorter, the remaining rows get empty texts but are marked as
// decoded, so they are not asked for again.
void frmStatisticheModello::procura(const QList<qsizetype>& indici) const {
    QList<qsizetype> mancanti;
    QList<qint32> codici;
    for (const qsizetype i : indici) {
        if (!m_decodificato[i]) {
            mancanti.append(i);
            codici.append(m_righe[i].Codice);
        }
    }
    if (mancanti.isEmpty())
        return;
    const QList<QByteArray> testi = m_fonte(codici);
    for (qsizetype k = 0; k < mancanti.size(); ++k) {
        m_testi[mancanti[k]] = k < testi.size() ? ModEncoding::DecodeText(testi[k]) : QString();
        m_decodificato[mancanti[k]] = true;
    }
}

QString frmStatisticheModello::Cella(int riga, int colonna) const {
    if (riga < 0 || riga >= m_ordine.size() || !colonnaValida(colonna))
        return {};
    // riga is the displayed row; m_ordine gives the source row.
    const int i = m_ordine[riga];
    if (colonna == 2 && m_fonte && !m_decodificato[i]) {
        // The rows shown next to this one are asked for in the same reading.
        constexpr int Vicine = 64;
        QList<qsizetype> indici;
        for (int r = riga; r < std::min<qsizetype>(riga + Vicine, m_ordine.size()); ++r)
            indici.append(m_ordine[r]);
        procura(indici);
    }
    return cella(m_righe[i], i, colonna);
}

int frmStatisticheModello::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_righe.size());
}

int frmStatisticheModello::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NumeroColonne;
}

QVariant frmStatisticheModello::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The text column also offers its full text as a tooltip.
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && index.column() == 2))
        return Cella(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case 0:
        case 3:
        case 4:
        case 5:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case 6:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant frmStatisticheModello::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Intestazione(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
