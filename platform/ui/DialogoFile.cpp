// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/DialogoFile.h"

#include "platform/ui/UiServices.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace platform::ui {

namespace {

QLocale Italiano() {
    return QLocale(QLocale::Italian, QLocale::Italy);
}

// Qt's file model writes dates and sizes in the system's locale, whatever the dialog's: these two
// columns are written again, in Italian, from the file's own figures.
class cDateItaliane : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int ruolo) const override {
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (ruolo != Qt::DisplayRole || !file || !indice.isValid())
            return QIdentityProxyModel::data(indice, ruolo);
        const QModelIndex origine = mapToSource(indice);
        switch (indice.column()) {
        case kColonnaDimensione:
            if (file->isDir(origine))
                return QIdentityProxyModel::data(indice, ruolo);
            return Italiano().formattedDataSize(file->size(origine));
        case kColonnaData:
            return Italiano().toString(file->lastModified(origine), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(indice, ruolo);
        }
    }

private:
    static constexpr int kColonnaDimensione = 1;
    static constexpr int kColonnaData = 3;
};

// Qt builds its own dialog's views only when it is first shown (a desktop's dialog has none): the
// Italian columns are put in then.
class cDialogoFile : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void showEvent(QShowEvent* e) override {
        QFileDialog::showEvent(e);
        if (!m_pronto)
            Prepara();
    }

private:
    void Prepara() {
        auto* dettagli = findChild<QTreeView*>();
        auto* modello = findChild<QFileSystemModel*>();
        if (!dettagli || !modello)
            return;
        m_pronto = true;
        setProxyModel(new cDateItaliane(this));
        connect(modello, &QFileSystemModel::directoryLoaded, dettagli,
                [dettagli] { AdattaColonne(dettagli); });
        AdattaColonne(dettagli);
    }
    static void AdattaColonne(QTreeView* dettagli) {
        if (!dettagli->model())
            return;
        const int colonne = dettagli->model()->columnCount(dettagli->rootIndex());
        for (int c = 0; c < colonne; ++c)
            if (!dettagli->isColumnHidden(c))
                dettagli->resizeColumnToContents(c);
    }

    bool m_pronto = false;
};

} // namespace

QFileDialog* CreaDialogoFile(QWidget* parent, const QString& titolo, const QString& filtro, bool salva) {
    auto* d = new cDialogoFile(parent, titolo, QString(), FiltroQt(filtro));
    d->setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d->setLocale(Italiano());
    return d;
}

} // namespace platform::ui
