// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/word/WordApi.h"

#include "platform/core/cErrore.h"
#include "platform/word/DocxWriter.h"

namespace platform::word {

// Maps each enumerator to Word's property name: LineNumberingActive gives the dotted
// "LineNumbering.Active". A value outside the enumerators falls through to an empty string.
QString NomeProprieta(PageSetupBool p) {
    switch (p) {
    case PageSetupBool::LineNumberingActive:
        return QStringLiteral("LineNumbering.Active");
    case PageSetupBool::OddAndEvenPagesHeaderFooter:
        return QStringLiteral("OddAndEvenPagesHeaderFooter");
    case PageSetupBool::DifferentFirstPageHeaderFooter:
        return QStringLiteral("DifferentFirstPageHeaderFooter");
    case PageSetupBool::SuppressEndnotes:
        return QStringLiteral("SuppressEndnotes");
    case PageSetupBool::MirrorMargins:
        return QStringLiteral("MirrorMargins");
    case PageSetupBool::TwoPagesOnOne:
        return QStringLiteral("TwoPagesOnOne");
    case PageSetupBool::BookFoldPrinting:
        return QStringLiteral("BookFoldPrinting");
    case PageSetupBool::BookFoldRevPrinting:
        return QStringLiteral("BookFoldRevPrinting");
    }
    return QString();
}

QString NomeProprieta(PageSetupInt p) {
    switch (p) {
    case PageSetupInt::Orientation:
        return QStringLiteral("Orientation");
    case PageSetupInt::FirstPageTray:
        return QStringLiteral("FirstPageTray");
    case PageSetupInt::OtherPagesTray:
        return QStringLiteral("OtherPagesTray");
    case PageSetupInt::SectionStart:
        return QStringLiteral("SectionStart");
    case PageSetupInt::VerticalAlignment:
        return QStringLiteral("VerticalAlignment");
    case PageSetupInt::BookFoldPrintingSheets:
        return QStringLiteral("BookFoldPrintingSheets");
    case PageSetupInt::GutterPos:
        return QStringLiteral("GutterPos");
    }
    return QString();
}

QString NomeProprieta(PageSetupLength p) {
    switch (p) {
    case PageSetupLength::TopMargin:
        return QStringLiteral("TopMargin");
    case PageSetupLength::BottomMargin:
        return QStringLiteral("BottomMargin");
    case PageSetupLength::LeftMargin:
        return QStringLiteral("LeftMargin");
    case PageSetupLength::RightMargin:
        return QStringLiteral("RightMargin");
    case PageSetupLength::Gutter:
        return QStringLiteral("Gutter");
    case PageSetupLength::HeaderDistance:
        return QStringLiteral("HeaderDistance");
    case PageSetupLength::FooterDistance:
        return QStringLiteral("FooterDistance");
    case PageSetupLength::PageWidth:
        return QStringLiteral("PageWidth");
    case PageSetupLength::PageHeight:
        return QStringLiteral("PageHeight");
    }
    return QString();
}

namespace {
// A function-local static, made empty on first use, so CreaWordApp works whether or not a test
// ever set a factory.
std::function<std::unique_ptr<IWordApp>()>& Fabbrica() {
    static std::function<std::unique_ptr<IWordApp>()> fabbrica;
    return fabbrica;
}
} // namespace

// A non-empty factory is used; otherwise a .docx writer is made. A cErrore passes through
// unchanged, while any other std::exception, and a factory that returns null, become
// Err::ObjectCannotBeCreated. Exceptions not derived from std::exception propagate as they are.
std::unique_ptr<IWordApp> CreaWordApp() {
    std::unique_ptr<IWordApp> app;
    try {
        app = Fabbrica() ? Fabbrica()() : std::make_unique<DocxWriter>();
    } catch (const cErrore&) {
        throw;
    } catch (const std::exception&) {
        throw cErrore(Err::ObjectCannotBeCreated);
    }
    if (!app)
        throw cErrore(Err::ObjectCannotBeCreated);
    return app;
}

namespace test {
// Replaces the factory for every later CreaWordApp call; passing an empty function makes
// CreaWordApp build the .docx writer again.
void SetFabbrica(std::function<std::unique_ptr<IWordApp>()> fabbrica) {
    Fabbrica() = std::move(fabbrica);
}
} // namespace test

} // namespace platform::word
