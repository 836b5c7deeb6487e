// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/runner/cMousePointer.h"

#include <QApplication>
#include <QCursor>
#include <array>
#include <utility>

namespace {

// Pointer numbers and the Qt shapes that show them.
constexpr std::array<std::pair<qint16, Qt::CursorShape>, 13> kForme{{
    {1, Qt::ArrowCursor},
    {2, Qt::CrossCursor},
    {3, Qt::IBeamCursor},
    {5, Qt::SizeAllCursor},
    {6, Qt::SizeBDiagCursor},
    {7, Qt::SizeVerCursor},
    {8, Qt::SizeFDiagCursor},
    {9, Qt::SizeHorCursor},
    {10, Qt::UpArrowCursor},
    {11, Qt::WaitCursor},
    {12, Qt::ForbiddenCursor},
    {13, Qt::BusyCursor},
    {15, Qt::SizeAllCursor},
}};

// Numbers not in the table (for example 4 or 14) fall back to the arrow.
Qt::CursorShape formaDi(qint16 v) {
    for (const auto& [numero, forma] : kForme)
        if (numero == v)
            return forma;
    return Qt::ArrowCursor;
}

} // namespace

// With no override cursor the pointer is the default (0). The reverse lookup takes the first
// match, so SizeAllCursor reads back as 5, never 15; a shape not in the table reads as the arrow.
qint16 cMousePointer::PuntatoreSchermo() {
    const QCursor* c = QGuiApplication::overrideCursor();
    if (!c)
        return Predefinito;
    for (const auto& [numero, forma] : kForme)
        if (forma == c->shape())
            return numero;
    return Freccia;
}

// Keeps at most one override level of its own: 0 or below pops it, while any other value replaces
// the top level or pushes the first one.
void cMousePointer::ImpostaPuntatoreSchermo(qint16 v) {
    const bool sovrapposto = QGuiApplication::overrideCursor() != nullptr;
    if (v <= Predefinito) {
        if (sovrapposto)
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    if (sovrapposto)
        QGuiApplication::changeOverrideCursor(QCursor(formaDi(v)));
    else
        QGuiApplication::setOverrideCursor(QCursor(formaDi(v)));
}

cMousePointer::~cMousePointer() {
    // A value of -1 means SetPointer was never called, so the screen is left as it is.
    if (m_puntatorePrecedente >= 0)
        ImpostaPuntatoreSchermo(m_puntatorePrecedente);
}

qint16 cMousePointer::Pointer() const {
    return PuntatoreSchermo();
}

void cMousePointer::SetPointer(qint16 v) {
    // Overwritten at every call, so after two calls the destructor restores the pointer from
    // before the second one.
    m_puntatorePrecedente = PuntatoreSchermo();
    ImpostaPuntatoreSchermo(v);
}

void cMousePointer::SetWait() {
    SetPointer(Clessidra);
}
