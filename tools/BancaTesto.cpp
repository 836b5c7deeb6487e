// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BancaTesto.h"
#include "Comando.h"

#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/ModFileTesto.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace BancaTesto {

bool LeggiRighe(const QString& file, const std::function<void(QByteArrayView riga, qint64 numero)>& leggi) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ErroreFile(file, 0, QStringLiteral("impossibile aprire il file: %1").arg(f.errorString()));
        return false;
    }
    ModFileTesto::cLettoreRighe lettore(f);
    QByteArrayView riga;
    while (lettore.Prossima(riga))
        leggi(riga, lettore.NumeroRiga());
    if (f.error() != QFileDevice::NoError) {
        ErroreFile(file, 0, QStringLiteral("errore di lettura: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

// A text line starts with the tag QD, CM or R1 to R5 followed by a colon, such as "R3:...". "R6:"
// and "QDx" are not text lines and are handled unencoded.
bool RigaDiTesto(QByteArrayView riga) {
    if (riga.size() < 3 || riga[2] != ':')
        return false;
    if ((riga[0] == 'Q' && riga[1] == 'D') || (riga[0] == 'C' && riga[1] == 'M'))
        return true;
    return riga[0] == 'R' && riga[1] >= '1' && riga[1] <= '5';
}

// Drops at most two trailing spaces, so "ab   " becomes "ab ".
QByteArray TogliRiempimento(QByteArray testo) {
    for (int i = 0; i < 2 && testo.endsWith(' '); ++i)
        testo.chop(1);
    return testo;
}

// Gives a 1-based column that counts each code point once. Low surrogates are skipped, so a
// character outside the BMP adds one, and an index past the end stops at the text's length.
qsizetype Colonna(QStringView testo, qsizetype indice) {
    qsizetype colonna = 1;
    for (qsizetype i = 0; i < indice && i < testo.size(); ++i)
        if (!testo[i].isLowSurrogate())
            ++colonna;
    return colonna;
}

// Returns an empty string when the text is valid, otherwise the first problem found. Symbols of
// the alphabet are accepted in either case, and '-' is skipped without being counted. Every fifth
// symbol must be among the alphabet's first 16. Seven symbols, for example, leave "2 simboli
// ignorati".
QString ControllaCodifica(QByteArrayView testo) {
    static const std::array<bool, 256> valido = [] {
        std::array<bool, 256> t{};
        for (const char* p = ModEncoding::Alfabeto; *p; ++p) {
            t[static_cast<unsigned char>(*p)] = true;
            t[static_cast<unsigned char>(QChar::toLower(char32_t(*p)))] = true;
        }
        return t;
    }();
    qsizetype simboli = 0;
    for (const char c : testo) {
        if (c == '-')
            continue;
        if (!valido[static_cast<unsigned char>(c)]) {
            const QString mostra =
                QChar::isPrint(char32_t(static_cast<unsigned char>(c)))
                    ? ModCodepage::DaCp1252(QByteArrayView(&c, 1))
                    : QStringLiteral("0x%1").arg(int(static_cast<unsigned char>(c)), 2, 16, QLatin1Char('0'));
            return QStringLiteral("simbolo '%1' fuori dall'alfabeto di codifica").arg(mostra);
        }
        // The fifth symbol of a group carries the highest bits: 16 and above overflow 24 bits.
        if (simboli % 5 == 4) {
            const char* p =
                std::find(ModEncoding::Alfabeto, ModEncoding::Alfabeto + 32, QChar::toUpper(char32_t(c)));
            if (p - ModEncoding::Alfabeto >= 16)
                return QStringLiteral("il gruppo %1 supera i 24 bit").arg(simboli / 5 + 1);
        }
        ++simboli;
    }
    if (simboli % 5 != 0)
        return QStringLiteral("gruppo finale incompleto: %1 simboli ignorati").arg(simboli % 5);
    return QString();
}

bool RigaInBanca(QByteArrayView riga, QByteArray& uscita, QString& motivo) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString testo = utf8(riga);
    if (utf8.hasError()) {
        motivo = QStringLiteral("la riga non è UTF-8 valido");
        return false;
    }
    const bool daCodificare = RigaDiTesto(riga);
    // The tag of a text line is plain ASCII: only the value is encoded.
    const QStringView parte = daCodificare ? QStringView(testo).sliced(3) : QStringView(testo);
    QByteArray byte;
    qsizetype primo = -1;
    if (!ModCodepage::ACp1252(parte, byte, &primo)) {
        // The failing index is moved past the three-byte tag, so an unmappable first value
        // character of "QD:x" is reported at column 4.
        const qsizetype indice = primo + (daCodificare ? 3 : 0);
        motivo = QStringLiteral("il carattere %1 (colonna %2) non esiste in Windows-1252")
                     .arg(ModCodepage::DescriviCarattere(testo, indice))
                     .arg(Colonna(testo, indice));
        return false;
    }
    // A text line keeps its tag and gets the encoded Windows-1252 bytes. Any other line is written
    // as plain Windows-1252.
    uscita = daCodificare ? riga.first(3).toByteArray() + ModEncoding::EncodeBytes(byte) : byte;
    return true;
}

bool RigaInLeggibile(QByteArrayView riga, QByteArray& uscita, QString& motivo, bool* canonico) {
    if (!RigaDiTesto(riga)) {
        // Non-text lines are only converted from Windows-1252 to UTF-8, and they always count as
        // canonical.
        uscita = ModCodepage::DaCp1252(riga).toUtf8();
        if (canonico)
            *canonico = true;
        return true;
    }
    const QByteArrayView codificato = riga.sliced(3);
    const QByteArray chiaro = TogliRiempimento(ModEncoding::DecodeBytes(codificato));
    if (chiaro.contains('\n') || chiaro.endsWith('\r')) {
        // A line break inside a text cannot stand on one line of the readable form.
        motivo = QStringLiteral("il testo decodificato contiene un a capo");
        return false;
    }
    if (canonico)
        *canonico = ModEncoding::EncodeBytes(chiaro) == codificato;
    uscita = riga.first(3).toByteArray() + ModCodepage::DaCp1252(chiaro).toUtf8();
    return true;
}

} // namespace BancaTesto
