// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/word/MetricheCaratteri.h"

#include <QString>
#include <QStringView>

namespace platform::word {

// The width of a text as a word processor sets it in one face and size, in points, from the
// metrics of the face (Times New Roman or Arial, and their bold and italic cuts; any other face
// is measured as the nearest of the two: sans-serif names as Arial, the rest as Times New Roman).
class MisuraTesto {
public:
    MisuraTesto(const QString& font, double punti, bool grassetto, bool corsivo);

    // The text on one line.
    double Larghezza(QStringView testo) const;

    struct Estremi {
        double parola; // the widest word: the least a column can be without breaking a word
        double riga;   // the widest line (a paragraph breaks only at its line breaks): what a
                       // column needs to hold it without wrapping
    };
    // Both in one reading of the text.
    Estremi Misure(QStringView testo) const;

private:
    unsigned Millesimi(QChar c) const;

    const metriche::Larghezze* m_larghezze;
    double m_punti;
};

} // namespace platform::word
