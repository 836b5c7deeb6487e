#include "BancaTesto.h"

namespace BancaTesto {

bool RigaDiTesto(QByteArrayView riga) {
    if (riga.size() < 3 || riga[2] != ':')
        return false;
    if (riga[0] == 'Q' && riga[1] == 'D')
        return true;
    return riga[0] == 'R' && riga[1] >= '1' && riga[1] <= '5';
}

QByteArray TogliRiempimento(QByteArray testo) {
    for (int i = 0; i < 2 && testo.endsWith(' '); ++i)
        testo.chop(1);
    return testo;
}

QString DescriviCarattere(QStringView testo, qsizetype indice) {
    char32_t codice = testo[indice].unicode();
    qsizetype lunghezza = 1;
    if (testo[indice].isHighSurrogate() && indice + 1 < testo.size() && testo[indice + 1].isLowSurrogate()) {
        codice = QChar::surrogateToUcs4(testo[indice], testo[indice + 1]);
        lunghezza = 2;
    }
    const QString esadecimale = QString::number(quint32(codice), 16).toUpper().rightJustified(4, u'0');
    if (QChar::isPrint(codice))
        return QStringLiteral("U+%1 '%2'").arg(esadecimale, testo.sliced(indice, lunghezza).toString());
    return QStringLiteral("U+%1").arg(esadecimale);
}

qsizetype Colonna(QStringView testo, qsizetype indice) {
    qsizetype colonna = 1;
    for (qsizetype i = 0; i < indice && i < testo.size(); ++i)
        if (!testo[i].isLowSurrogate())
            ++colonna;
    return colonna;
}

} // namespace BancaTesto
