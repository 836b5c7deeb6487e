// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file size limit, the root-proof way to make a write fail half way as a full disk would: an
// administrator is bound by it too. Past the limit a write fails (EFBIG) instead of raising the
// signal that would end the process.
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

namespace prova {

// For the current process, while the object lives: the limit and the signal's handler as they
// were come back at the end of the scope, whatever check failed in between.
class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte) {
        if (::getrlimit(RLIMIT_FSIZE, &m_prima) != 0)
            return;
        m_segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_prima;
        limite.rlim_cur = byte;
        m_attivo = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteFile() {
        if (m_attivo)
            ::setrlimit(RLIMIT_FSIZE, &m_prima);
        if (m_segnale != SIG_ERR)
            std::signal(SIGXFSZ, m_segnale);
    }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;

    // False when the system refused the limit (the check cannot be made).
    bool Attivo() const { return m_attivo; }

    // For a child process only (QProcess::setChildProcessModifier): nothing to restore there.
    static void NelFiglio(rlim_t byte) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = byte;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }

private:
    rlimit m_prima{};
    void (*m_segnale)(int) = SIG_ERR;
    bool m_attivo = false;
};

} // namespace prova
using prova::LimiteFile;
#define PELMORA_LIMITE_FILE 1
#else
namespace prova {
// No file size limit on this system: nothing is limited, and Attivo() says so.
class LimiteFile {
public:
    explicit LimiteFile(qint64) {}
    bool Attivo() const { return false; }
};
} // namespace prova
using prova::LimiteFile;
#endif
