// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Settings.h"

#include "platform/core/FileUtente.h"

#include <QDir>
#include <QFile>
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
    // A link in the place of the settings file is never followed: reading it would take another
    // file's values, writing it would replace that file.
    if (platform::ECollegamento(s->fileName()))
        return nullptr;
    s->beginGroup("QRV27");
    return s;
}

// Written at once and, in an installed copy, readable by its owner only.
void salva(QSettings& s) {
    s.sync();
    if (s.status() == QSettings::NoError && SoloProprietario() && QFile::exists(s.fileName()))
        QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

QString Leggi(const QString& key, const QString& defaultValue) {
    auto s = open();
    if (!s)
        return defaultValue;
    const QVariant v = s->value(key);
    return v.isValid() ? v.toString() : defaultValue;
}

void Scrivi(const QString& key, const QString& value) {
    auto s = open();
    if (!s)
        return;
    s->setValue(key, value);
    salva(*s);
}

void Scrivi(std::initializer_list<std::pair<QString, QString>> valori) {
    auto s = open();
    if (!s)
        return;
    for (const auto& [chiave, valore] : valori)
        s->setValue(chiave, valore);
    salva(*s);
}

QString Problema() {
    std::unique_ptr<QSettings> s;
    if (!testFile().isEmpty())
        s = std::make_unique<QSettings>(testFile(), QSettings::IniFormat);
    else
        s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Pelmora", "Pelmora");
    if (!platform::ECollegamento(s->fileName()))
        return {};
    return QStringLiteral("Le scelte di questa finestra non verranno lette né salvate: il file \"%1\" è un "
                          "collegamento simbolico, che per sicurezza non viene seguito.")
        .arg(QDir::toNativeSeparators(s->fileName()));
}

void test::SetFile(const QString& iniPath) {
    testFile() = iniPath;
}

} // namespace platform::Settings
