// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Settings.h"

#include <QSettings>
#include <memory>

namespace platform::Settings {

namespace {
QString& testFile() {
    static QString path;
    return path;
}

std::unique_ptr<QSettings> open() {
    std::unique_ptr<QSettings> s;
    if (!testFile().isEmpty())
        s = std::make_unique<QSettings>(testFile(), QSettings::IniFormat);
    else
        s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Pelmora", "Pelmora");
    s->beginGroup("QRV27");
    return s;
}
} // namespace

QString Leggi(const QString& key, const QString& defaultValue) {
    auto s = open();
    const QVariant v = s->value(key);
    return v.isValid() ? v.toString() : defaultValue;
}

void Scrivi(const QString& key, const QString& value) {
    auto s = open();
    s->setValue(key, value);
}

void Scrivi(std::initializer_list<std::pair<QString, QString>> valori) {
    auto s = open();
    for (const auto& [chiave, valore] : valori)
        s->setValue(chiave, valore);
}

void test::SetFile(const QString& iniPath) {
    testFile() = iniPath;
}

} // namespace platform::Settings
