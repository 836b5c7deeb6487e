// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>

// Changes the screen's mouse pointer for as long as the object lives. Values are the classic
// pointer numbers: 0 the default pointer, 1 the arrow, 11 the hourglass, and so on.
class cMousePointer {
public:
    static constexpr qint16 Predefinito = 0;
    static constexpr qint16 Freccia = 1;
    static constexpr qint16 Clessidra = 11;

    cMousePointer() = default;
    // Sets the screen back to the pointer that was current before the last write, if any.
    ~cMousePointer();
    cMousePointer(const cMousePointer&) = delete;
    cMousePointer& operator=(const cMousePointer&) = delete;

    // The screen's current pointer.
    qint16 Pointer() const;
    // Remembers the screen's current pointer (at every write), then shows v.
    void SetPointer(qint16 v);
    // Shows the hourglass.
    void SetWait();

    // The screen's pointer, kept as one level of the application's override cursor.
    static qint16 PuntatoreSchermo();
    static void ImpostaPuntatoreSchermo(qint16 v);

private:
    qint16 m_puntatorePrecedente = -1;
};
