#include "bank/ModEncoding.h"

#include "bank/ModCodepage.h"

#include <array>

namespace ModEncoding {

namespace {
// Value of each byte as a symbol, letter case ignored; -1 for bytes outside the alphabet.
constexpr std::array<signed char, 256> tabellaValori() {
    std::array<signed char, 256> t{};
    for (auto& v : t)
        v = -1;
    for (int p = 0; p < 32; ++p) {
        const unsigned char c = static_cast<unsigned char>(Alfabeto[p]);
        t[c] = static_cast<signed char>(p);
        if (c >= 'A' && c <= 'Z')
            t[c + ('a' - 'A')] = static_cast<signed char>(p);
    }
    return t;
}
constexpr auto kValori = tabellaValori();

// Applied in this order; "&lt;" comes before "&amp;", so "&amp;lt;" shows as "&lt;".
constexpr Sostituzione kEntita[] = {
    {u"&alpha;", u"alfa"},
    {u"&beta;", u"beta"},
    {u"&gamma;", u"gamma"},
    {u"&delta;", u"delta"},
    {u"&sect;", u"\u00A7"},
    {u"&plusmn;", u"\u00B1"},
    {u"&deg;", u"\u00B0"},
    {u"&middot;", u"\u00B7"},
    {u"&sup1;", u"\u00B9"},
    {u"&sup2;", u"\u00B2"},
    {u"&sup3;", u"\u00B3"},
    {u"&gt;", u">"},
    {u"&lt;", u"<"},
    {u"&le;", u"<="},
    {u"&ge;", u">="},
    {u"&ne;", u"<>"},
    {u"&infin;", u"[infinito]"},
    {u"&amp;", u"&"},
    {u"&pound;", u"\u00A3"},
    {u"&pi;", u"PI"},
    {u"&euro;", u"\u20AC"},
    {u"&#36;", u"$"},
    {u"&#64;", u"@"},
    {u"&rarr;", u"-->"},
    {u"&lambda;", u"[lambda]"},
    {u"&xi;", u"[xi]"},
    {u"&psi;", u"[psi]"},
};
} // namespace

std::span<const Sostituzione> Entita() {
    return kEntita;
}

QByteArray DecodeBytes(QByteArrayView encoded) {
    QByteArray out;
    out.reserve(encoded.size() / 5 * 3 + 3);
    int p[5];
    int n = 0;
    for (const char ch : encoded) {
        if (ch == '-')
            continue;
        // A byte outside the alphabet counts as the symbol of value 0.
        const int v = kValori[static_cast<unsigned char>(ch)];
        p[n++] = v < 0 ? 0 : v;
        if (n == 5) {
            const quint32 g = quint32(p[0]) | quint32(p[1]) << 5 | quint32(p[2]) << 10 | quint32(p[3]) << 15 |
                              quint32(p[4]) << 20;
            // p5 of a correct text is below 16; larger values keep their low byte.
            out.append(char((g >> 16) & 0xFF));
            out.append(char((g >> 8) & 0xFF));
            out.append(char(g & 0xFF));
            n = 0;
        }
    }
    return out;
}

QString DecodeText(QByteArrayView encoded) {
    return ModCodepage::DaCp1252(DecodeBytes(encoded));
}

QByteArray EncodeBytes(QByteArrayView plain) {
    QByteArray testo = plain.toByteArray();
    while (testo.size() % 3 != 0)
        testo.append(' ');
    QByteArray out;
    out.reserve(testo.size() / 3 * 5);
    for (qsizetype i = 0; i < testo.size(); i += 3) {
        const quint32 g = quint32(quint8(testo[i])) << 16 | quint32(quint8(testo[i + 1])) << 8 |
                          quint32(quint8(testo[i + 2]));
        for (int k = 0; k < 5; ++k)
            out.append(Alfabeto[(g >> (5 * k)) & 31]);
    }
    return out;
}

QString VisualText(const QString& decoded, bool lowerCase) {
    QString t = decoded;
    if (t.contains(u'<')) {
        t.replace(QStringLiteral("<u>"), QStringLiteral("<<"), Qt::CaseInsensitive);
        t.replace(QStringLiteral("</u>"), QStringLiteral(">>"), Qt::CaseInsensitive);
    }
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    t.replace(QChar(0x2026), QLatin1String("..."));
    if (t.contains(u'<'))
        t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    if (t.contains(u'&')) {
        for (const Sostituzione& s : kEntita) {
            const QString da = QString::fromUtf16(s.da);
            t.replace(da, QString::fromUtf16(s.a), Qt::CaseInsensitive);
        }
    }
    t.replace(QChar(0x201C), QChar(u'"'));
    t.replace(QChar(0x201D), QChar(u'"'));
    if (lowerCase && t.size() > 1)
        t = t.left(1) + t.mid(1).toLower();
    return t;
}

QString SenzaSpaziEsterni(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

} // namespace ModEncoding
