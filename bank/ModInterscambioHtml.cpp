// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simple HTML that learning platforms write around a question (Moodle's editors wrap every
// text in paragraphs) as the bank's plain text. Only what keeps its meaning as plain text is
// taken; a table, an image, a link or a list are more than the bank shows.

#include "bank/ModInterscambioFormati.h"

#include <QHash>
#include <vector>

namespace ModInterscambio::Formati {

namespace {

// What the bank shows for characters Windows-1252 lacks but its own entities stand for.
QString TestoDellaBanca(char32_t c) {
    // Maps a code point to the word or sign the bank shows in its place. DaHtml compares the
    // result with " " to tell a blank from real text, so the non-breaking space must give exactly
    // one space.
    switch (c) {
    case 0x03B1:
        return QStringLiteral("alfa");
    case 0x03B2:
        return QStringLiteral("beta");
    case 0x03B3:
        return QStringLiteral("gamma");
    case 0x03B4:
        return QStringLiteral("delta");
    case 0x03C0:
        return QStringLiteral("PI");
    case 0x221E:
        return QStringLiteral("[infinito]");
    case 0x03BB:
        return QStringLiteral("[lambda]");
    case 0x03BE:
        return QStringLiteral("[xi]");
    case 0x03C8:
        return QStringLiteral("[psi]");
    case 0x2192:
        return QStringLiteral("-->");
    case 0x2264:
        return QStringLiteral("<=");
    case 0x2265:
        return QStringLiteral(">=");
    case 0x2260:
        return QStringLiteral("<>");
    case 0xA0: // a non-breaking space is a blank to the bank
        return QStringLiteral(" ");
    default:
        // Any other code point stands for itself. One above U+FFFF becomes two UTF-16 units.
        return QString::fromUcs4(&c, 1);
    }
}

// The table is built on the first call and kept in a function-local static, so every later call
// returns the same map without building it again.
const QHash<QString, char32_t>& EntitaNominate() {
    static const QHash<QString, char32_t> tabella = [] {
        QHash<QString, char32_t> t{
            {QStringLiteral("amp"), u'&'},      {QStringLiteral("lt"), u'<'},
            {QStringLiteral("gt"), u'>'},       {QStringLiteral("quot"), u'"'},
            {QStringLiteral("apos"), u'\''},    {QStringLiteral("nbsp"), 0xA0},
            {QStringLiteral("iexcl"), 0xA1},    {QStringLiteral("cent"), 0xA2},
            {QStringLiteral("pound"), 0xA3},    {QStringLiteral("curren"), 0xA4},
            {QStringLiteral("yen"), 0xA5},      {QStringLiteral("brvbar"), 0xA6},
            {QStringLiteral("sect"), 0xA7},     {QStringLiteral("uml"), 0xA8},
            {QStringLiteral("copy"), 0xA9},     {QStringLiteral("ordf"), 0xAA},
            {QStringLiteral("laquo"), 0xAB},    {QStringLiteral("not"), 0xAC},
            {QStringLiteral("shy"), 0xAD},      {QStringLiteral("reg"), 0xAE},
            {QStringLiteral("macr"), 0xAF},     {QStringLiteral("deg"), 0xB0},
            {QStringLiteral("plusmn"), 0xB1},   {QStringLiteral("sup2"), 0xB2},
            {QStringLiteral("sup3"), 0xB3},     {QStringLiteral("acute"), 0xB4},
            {QStringLiteral("micro"), 0xB5},    {QStringLiteral("para"), 0xB6},
            {QStringLiteral("middot"), 0xB7},   {QStringLiteral("cedil"), 0xB8},
            {QStringLiteral("sup1"), 0xB9},     {QStringLiteral("ordm"), 0xBA},
            {QStringLiteral("raquo"), 0xBB},    {QStringLiteral("frac14"), 0xBC},
            {QStringLiteral("frac12"), 0xBD},   {QStringLiteral("frac34"), 0xBE},
            {QStringLiteral("iquest"), 0xBF},   {QStringLiteral("times"), 0xD7},
            {QStringLiteral("divide"), 0xF7},   {QStringLiteral("szlig"), 0xDF},
            {QStringLiteral("yuml"), 0xFF},     {QStringLiteral("Yuml"), 0x178},
            {QStringLiteral("euro"), 0x20AC},   {QStringLiteral("hellip"), 0x2026},
            {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("mdash"), 0x2014},
            {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},
            {QStringLiteral("sbquo"), 0x201A},  {QStringLiteral("ldquo"), 0x201C},
            {QStringLiteral("rdquo"), 0x201D},  {QStringLiteral("bdquo"), 0x201E},
            {QStringLiteral("dagger"), 0x2020}, {QStringLiteral("Dagger"), 0x2021},
            {QStringLiteral("permil"), 0x2030}, {QStringLiteral("lsaquo"), 0x2039},
            {QStringLiteral("rsaquo"), 0x203A}, {QStringLiteral("bull"), 0x2022},
            {QStringLiteral("trade"), 0x2122},  {QStringLiteral("OElig"), 0x152},
            {QStringLiteral("oelig"), 0x153},   {QStringLiteral("Scaron"), 0x160},
            {QStringLiteral("scaron"), 0x161},  {QStringLiteral("Zcaron"), 0x17D},
            {QStringLiteral("zcaron"), 0x17E},  {QStringLiteral("fnof"), 0x192},
            {QStringLiteral("circ"), 0x2C6},    {QStringLiteral("tilde"), 0x2DC},
            {QStringLiteral("alpha"), 0x3B1},   {QStringLiteral("beta"), 0x3B2},
            {QStringLiteral("gamma"), 0x3B3},   {QStringLiteral("delta"), 0x3B4},
            {QStringLiteral("pi"), 0x3C0},      {QStringLiteral("lambda"), 0x3BB},
            {QStringLiteral("xi"), 0x3BE},      {QStringLiteral("psi"), 0x3C8},
            {QStringLiteral("mu"), 0x3BC},      {QStringLiteral("infin"), 0x221E},
            {QStringLiteral("rarr"), 0x2192},   {QStringLiteral("le"), 0x2264},
            {QStringLiteral("ge"), 0x2265},     {QStringLiteral("ne"), 0x2260},
        };
        // The accented letters of Latin-1: each lower-case one 0x20 above its capital.
        static const struct {
            const char* nome;
            char32_t codice;
        } kLettere[] = {
            {"agrave", 0xE0}, {"aacute", 0xE1}, {"acirc", 0xE2},  {"atilde", 0xE3}, {"auml", 0xE4},
            {"aring", 0xE5},  {"aelig", 0xE6},  {"ccedil", 0xE7}, {"egrave", 0xE8}, {"eacute", 0xE9},
            {"ecirc", 0xEA},  {"euml", 0xEB},   {"igrave", 0xEC}, {"iacute", 0xED}, {"icirc", 0xEE},
            {"iuml", 0xEF},   {"eth", 0xF0},    {"ntilde", 0xF1}, {"ograve", 0xF2}, {"oacute", 0xF3},
            {"ocirc", 0xF4},  {"otilde", 0xF5}, {"ouml", 0xF6},   {"oslash", 0xF8}, {"ugrave", 0xF9},
            {"uacute", 0xFA}, {"ucirc", 0xFB},  {"uuml", 0xFC},   {"yacute", 0xFD}, {"thorn", 0xFE}};
        // Each name is inserted as written and again with its first letter raised, using the code
        // 0x20 below: "egrave" 0xE8 also gives "Egrave" 0xC8.
        for (const auto& l : kLettere) {
            QString nome = QString::fromLatin1(l.nome);
            t.insert(nome, l.codice);
            nome[0] = nome[0].toUpper();
            t.insert(nome, l.codice - 0x20);
        }
        return t;
    }();
    return tabella;
}

// Space, tab, LF, CR and form feed count as blanks here. DaHtml folds each run of them into at
// most one space.
bool Bianco(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// A character reference at i ("&name;", "&#NNN;", "&#xHH;"): its length, and the character in
// codice; 0 when no reference starts there (a lone "&" stands for itself); -1 for a name this
// reader does not know.
qsizetype Riferimento(QStringView html, qsizetype i, char32_t& codice) {
    // The ';' must come within 12 characters of the '&', else the '&' is literal. For "&amp;" at i
    // = 0 the ';' is at 4, so the name is "amp" and the length returned is 5.
    const qsizetype puntoevirgola = html.indexOf(u';', i + 1);
    if (puntoevirgola < 0 || puntoevirgola - i > 12)
        return 0;
    const QStringView nome = html.sliced(i + 1, puntoevirgola - i - 1);
    if (nome.isEmpty())
        return 0;
    bool ok = false;
    // Numeric references are hexadecimal after "#x" or "#X" and decimal otherwise. Zero, values
    // past U+10FFFF, surrogates and empty digits ("&#;") return 0, so the '&' is kept as text.
    if (nome.startsWith(u'#')) {
        const bool esa = nome.size() > 1 && (nome[1] == u'x' || nome[1] == u'X');
        const qulonglong n = nome.sliced(esa ? 2 : 1).toULongLong(&ok, esa ? 16 : 10);
        if (!ok || n == 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
            return 0;
        codice = char32_t(n);
        // The length covers everything from the '&' to the ';', both included.
        return puntoevirgola - i + 1;
    }
    // A name with anything but ASCII letters and digits (as in "& b;") is no reference and returns
    // 0. A well-formed name missing from the table returns -1, which DaHtml turns into an error.
    for (const QChar c : nome)
        if (!c.isLetterOrNumber() || c.unicode() > 0x7F)
            return 0;
    const auto it = EntitaNominate().constFind(nome.toString());
    if (it == EntitaNominate().constEnd())
        return -1;
    codice = *it;
    return puntoevirgola - i + 1;
}

// A superscript as plain text: the digits Windows-1252 has raised, else a caret before it.
QString Apice(QStringView testo) {
    // The conversion is all or nothing. "23" gives the two raised digits, "2n" gives "^2n", and an
    // empty text gives an empty string.
    QString raised;
    for (const QChar c : testo) {
        if (c == u'1')
            raised += QChar(0xB9);
        else if (c == u'2')
            raised += QChar(0xB2);
        else if (c == u'3')
            raised += QChar(0xB3);
        else
            return u'^' + testo.toString();
    }
    return raised;
}

} // namespace

// Reads the HTML once, left to right, and appends plain text to t. Blanks are folded, references
// are decoded, and known marks become breaks or markers. A final pass trims blanks around and at
// the ends of lines.
bool DaHtml(QStringView html, QString& testo, QString& motivo) {
    QString t;
    t.reserve(html.size());
    // Apertura records what a closing mark has to undo: nothing, an underline marker to close, or
    // a superscript to convert.
    enum class Apertura { Nulla, Sottolineato, Apice };
    std::vector<std::pair<QString, Apertura>> aperti; // inline marks, for their closing ones
    std::vector<qsizetype> apici;                     // where each open superscript starts in t
    // Adds a space only after text that is neither a space nor a break. A run of blanks, or blanks
    // at the start, therefore add nothing.
    auto bianco = [&]() {
        if (!t.isEmpty() && t.back() != u' ' && t.back() != u'\n')
            t += u' ';
    };
    // Every <br> adds a break, so "<br><br>" keeps an empty line. Spaces before the break are
    // dropped.
    auto acapo = [&]() {
        while (!t.isEmpty() && t.back() == u' ')
            t.chop(1);
        t += u'\n';
    };
    // Unlike acapo, this adds at most one break and none at the start. Opening and closing <p> and
    // <div> both end up here.
    auto paragrafo = [&]() {
        while (!t.isEmpty() && t.back() == u' ')
            t.chop(1);
        if (!t.isEmpty() && t.back() != u'\n')
            t += u'\n';
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (Bianco(c)) {
            bianco();
            continue;
        }
        if (c == u'&') {
            char32_t codice = 0;
            const qsizetype lunghezza = Riferimento(html, i, codice);
            // Riferimento returns -1 only after it has found the ';', so the slice up to it is
            // always within the text.
            if (lunghezza < 0) {
                motivo = QStringLiteral("entità HTML sconosciuta \"%1\"")
                             .arg(html.sliced(i, html.indexOf(u';', i) - i + 1));
                return false;
            }
            // No reference starts at this '&', so it stands for itself.
            if (lunghezza == 0) {
                t += c;
                continue;
            }
            // A non-breaking space reference is folded like any other blank.
            const QString carattere = TestoDellaBanca(codice);
            if (carattere == u" ")
                bianco();
            else
                t += carattere;
            // Moves i to the ';'; the loop's ++i then steps past it.
            i += lunghezza - 1;
            continue;
        }
        if (c != u'<') {
            t += c;
            continue;
        }
        // A mark: "<name attributes>", "</name>", "<name/>", or a comment.
        if (html.sliced(i).startsWith(QLatin1String("<!--"))) {
            // The search starts after "<!--", and an unclosed comment rejects the whole text.
            // Setting i to the last '>' of "-->" lets ++i resume after it.
            const qsizetype fine = html.indexOf(QLatin1String("-->"), i + 4);
            if (fine < 0) {
                motivo = QStringLiteral("commento HTML non chiuso");
                return false;
            }
            i = fine + 2;
            continue;
        }
        // A mark needs a '>' later on and a name of ASCII letters and digits that starts with a
        // letter. Otherwise, as in "a < b" or "<3", the '<' is kept as text.
        const qsizetype chiude = html.indexOf(u'>', i + 1);
        qsizetype p = i + 1;
        const bool fine = p < html.size() && html[p] == u'/';
        if (fine)
            ++p;
        qsizetype n = p;
        while (n < html.size() && html[n].isLetterOrNumber() && html[n].unicode() < 0x80)
            ++n;
        if (chiude < 0 || n == p || !html[p].isLetter()) {
            // Not a mark: a "<" that stands for itself, as a browser shows it.
            t += c;
            continue;
        }
        // Names are compared in lower case, so "<P>" and "<BR>" behave like "<p>" and "<br>".
        const QString nome = html.sliced(p, n - p).toString().toLower();
        const QStringView attributi = html.sliced(n, chiude - n);
        i = chiude;
        // i now points at the mark's '>', so the next pass starts after it.
        if (nome == u"p" || nome == u"div") {
            paragrafo();
        } else if (nome == u"br") {
            acapo();
        } else if (nome == u"b" || nome == u"strong" || nome == u"i" || nome == u"em" || nome == u"sub" ||
                   nome == u"u" || nome == u"span" || nome == u"sup") {
            // An opening underline writes its start marker at once. A superscript records where
            // its text starts in t so that the closing mark can convert it. A self-closing form
            // such as "<b/>" is not kept open.
            if (!fine) {
                // An editor's underline is a span styled so; other spans only dress the text.
                Apertura a = Apertura::Nulla;
                if (nome == u"u" || (nome == u"span" && attributi.contains(QLatin1String("underline"))))
                    a = Apertura::Sottolineato;
                else if (nome == u"sup")
                    a = Apertura::Apice;
                if (a == Apertura::Sottolineato)
                    t += QChar(kSottolineato);
                if (a == Apertura::Apice)
                    apici.push_back(t.size());
                if (!attributi.trimmed().endsWith(u'/'))
                    aperti.push_back({nome, a});
                continue;
            }
            // The closing mark ends the last one of its name still open.
            auto it = aperti.rbegin();
            while (it != aperti.rend() && it->first != nome)
                ++it;
            if (it == aperti.rend())
                continue;
            const Apertura a = it->second;
            // std::next(it).base() is the forward iterator to the same element that it points at.
            aperti.erase(std::next(it).base());
            if (a == Apertura::Sottolineato)
                t += QChar(kFineSottolineato);
            // Superscripts close innermost first, taking positions from apici as a stack. For
            // "x<sup>2</sup>" the "2" after "x" becomes the raised two; "e<sup>-x</sup>" becomes
            // "e^-x".
            if (a == Apertura::Apice && !apici.empty()) {
                const qsizetype da = apici.back();
                apici.pop_back();
                const QString apice = Apice(QStringView(t).sliced(da));
                t.truncate(da);
                t += apice;
            }
        } else {
            // Any other mark, such as a table, image, link or list, rejects the whole text.
            motivo = QStringLiteral("HTML più ricco di quanto la banca rappresenti (<%1>)").arg(nome);
            return false;
        }
    }
    // Marks left open close at the end of the text, as a browser closes them.
    while (!t.isEmpty() && (t.back() == u'\n' || t.back() == u' '))
        t.chop(1);
    // Open underlines get their end markers after the trailing blanks are cut, so no marker
    // follows a dropped break. An open superscript keeps its text as written.
    for (auto it = aperti.rbegin(); it != aperti.rend(); ++it)
        if (it->second == Apertura::Sottolineato)
            t += QChar(kFineSottolineato);
    // No blank at either side of a line break, and no breaks at the ends.
    QString pulito;
    pulito.reserve(t.size());
    // Drops a space that comes just before a break, or just after one already kept in pulito.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u' ' &&
            ((i + 1 < t.size() && t[i + 1] == u'\n') || (!pulito.isEmpty() && pulito.back() == u'\n')))
            continue;
        pulito += t[i];
    }
    // Breaks and spaces left at the two ends are removed.
    while (pulito.startsWith(u'\n') || pulito.startsWith(u' '))
        pulito.remove(0, 1);
    while (pulito.endsWith(u'\n') || pulito.endsWith(u' '))
        pulito.chop(1);
    // testo is written only on success. On failure it is left as it was, and motivo holds the
    // reason.
    testo = pulito;
    return true;
}

} // namespace ModInterscambio::Formati
