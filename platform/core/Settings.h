// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

// Per-user settings of the setup window: organization and application "Pelmora", group "QRV27"
// (the per-user registry on Windows). Every value is text. In an installed copy the file is
// readable by its owner only.
namespace platform::Settings {

QString Leggi(const QString& key, const QString& defaultValue);
void Scrivi(const QString& key, const QString& value);
// Several values at once: the store is written once, not once for each value.
void Scrivi(std::initializer_list<std::pair<QString, QString>> valori);

// The settings are neither read nor written when their file is a symbolic link: then the text
// that tells the user so, else empty.
QString Problema();

// Tests keep their settings in a file of their own (an INI file at this path); empty restores
// the user's store.
namespace test {
void SetFile(const QString& iniPath);
}

} // namespace platform::Settings
