// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full disk without root and without a real disk: while an object of this class lives, no file
// of the process may grow past the given size (RLIMIT_FSIZE), and a write that would is refused
// with EFBIG instead of the signal that would end the process. Both are put back when it goes.
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte) {
        m_segnale = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_prima);
        rlimit limite = m_prima;
        limite.rlim_cur = byte;
        m_attivo = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteFile() {
        ::setrlimit(RLIMIT_FSIZE, &m_prima);
        std::signal(SIGXFSZ, m_segnale);
    }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;
    bool Attivo() const { return m_attivo; }

private:
    rlimit m_prima{};
    void (*m_segnale)(int) = SIG_DFL;
    bool m_attivo = false;
};
#define PELMORA_LIMITE_FILE 1
#else
// No file size limit on this system: nothing is limited, and Attivo() says so.
class LimiteFile {
public:
    explicit LimiteFile(qint64) {}
    bool Attivo() const { return false; }
};
#endif
