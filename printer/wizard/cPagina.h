#pragma once
#include "printer/wizard/IStep.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace tessaro {

// What every wizard page shares: its designed size and background, and the title and body labels
// placed in twips.
class cPagina : public QWidget, public IStep {
    Q_OBJECT
public:
    explicit cPagina(QWidget* parent = nullptr);

    // Default actions of a page: nothing on entry, forward always allowed.
    bool ForwardOnly() const override { return false; }
    void Enter() override {}
    void Initialize() override {}
    bool Validate() override { return true; }

protected:
    // Title in "Arial" 14.25 bold at (x, y); white unless told otherwise.
    QLabel* Titolo(const QString& testo, double x = 780, double y = 630, const QColor& colore = Qt::white);
    // Body text in "Arial" 12, colour (224, 224, 224), wrapped to the given size in twips.
    QLabel* Corpo(const QString& testo, double y, double larghezza = 6600, double altezza = 600);
};


} // namespace tessaro
