#pragma once
#include <QString>

// Per-user settings of the setup window: organization and application "Pelmora", group "QRV27"
// (the per-user registry on Windows). Every value is text.
namespace platform::Settings {

QString Leggi(const QString& key, const QString& defaultValue);
void Scrivi(const QString& key, const QString& value);

// Tests keep their settings in a file of their own (an INI file at this path); empty restores
// the user's store.
namespace test {
void SetFile(const QString& iniPath);
}

} // namespace platform::Settings
