// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/FileUtente.h"

#include "platform/core/DataFolders.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace platform {

// Maps errno values a user may meet to Italian text. Any other code, zero included, gives an empty
// string, which Motivo below then replaces.
QString MotivoErrore(int codice) {
    switch (codice) {
    case ENOSPC:
        return QStringLiteral("spazio esaurito");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("quota del disco superata");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato");
    case EROFS:
        return QStringLiteral("file system di sola lettura");
    case ENOENT:
        return QStringLiteral("file o cartella inesistente");
    case EFBIG:
        return QStringLiteral("file troppo grande");
    case EISDIR:
        return QStringLiteral("è una cartella");
    case ENOTDIR:
        return QStringLiteral("percorso non valido");
    case EIO:
        return QStringLiteral("errore di input/output");
#ifdef ELOOP
    // ELOOP is what O_NOFOLLOW answers for a link, so it gets the link message.
    case ELOOP:
        return MotivoCollegamento();
#endif
    default:
        return QString();
    }
}

QString MotivoCollegamento() {
    return QStringLiteral("il nome è un collegamento simbolico, che per sicurezza non viene seguito");
}

bool ECollegamento(const QString& percorso) {
    return !percorso.isEmpty() && QFileInfo(percorso).isSymLink();
}

namespace {
// -1 means not forced; 0 or 1 are set only through test::ForzaSoloProprietario.
int& forzaSoloProprietario() {
    static int forza = -1;
    return forza;
}
} // namespace

bool SoloProprietario() {
    if (forzaSoloProprietario() >= 0)
        return forzaSoloProprietario() != 0;
    // Unforced, the installed mode is looked up afresh at each call through FindDataFolders.
    return FindDataFolders().installed;
}

void test::ForzaSoloProprietario(int forza) {
    forzaSoloProprietario() = forza;
}

namespace {

// Writes nothing when motivo is null. The order is the known errno text, else altrimenti, else
// "errore" followed by the bare code.
void Motivo(QString* motivo, int codice, const QString& altrimenti) {
    if (!motivo)
        return;
    *motivo = MotivoErrore(codice);
    if (motivo->isEmpty())
        *motivo = altrimenti.isEmpty() ? QStringLiteral("errore %1").arg(codice) : altrimenti;
}

} // namespace

bool ApriFileUtente(QFile& file, const QString& percorso, QIODevice::OpenMode modo, Creazione crea,
                    QString* motivo) {
    // A file left open from an earlier use is closed first, so that the QFile can take the new
    // descriptor.
    if (file.isOpen())
        file.close();
    const bool scrittura = modo & QIODevice::WriteOnly;
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps open from waiting on a FIFO planted under the name; it is cleared again
    // once fstat has shown a regular file.
    int flag = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    if (!scrittura)
        flag |= O_RDONLY;
    else
        flag |= (modo & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    if (modo & QIODevice::Append)
        flag |= O_APPEND;
    // Creazione::No adds no flag, so a missing file fails with ENOENT; Esclusiva fails with EEXIST
    // when the name already exists.
    if (crea == Creazione::SeManca)
        flag |= O_CREAT;
    else if (crea == Creazione::Esclusiva)
        flag |= O_CREAT | O_EXCL;
    // These bits apply to a new file only and are still narrowed by the process umask; an existing
    // file keeps its mode.
    const mode_t permessi = SoloProprietario() ? 0600 : 0666;
    const QByteArray nome = QFile::encodeName(percorso);
    int fd = -1;
    // An open interrupted by a signal is retried rather than reported.
    do {
        fd = ::open(nome.constData(), flag, permessi);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int codice = errno;
        // O_NOFOLLOW answers ELOOP for a link; some systems answer otherwise, so ask the name too.
        if (codice == ELOOP || ECollegamento(percorso)) {
            if (motivo)
                *motivo = MotivoCollegamento();
            return false;
        }
        Motivo(motivo, codice, QString());
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A pipe or a device where a file should be: nothing is read from it or written to it.
        ::close(fd);
        if (motivo)
            *motivo = QStringLiteral("non è un file ordinario");
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // AutoCloseHandle hands the descriptor to the QFile, which closes it on close or destruction.
    if (!file.open(fd, modo, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Motivo(motivo, 0, file.errorString());
        return false;
    }
    return true;
#else
    if (ECollegamento(percorso)) {
        if (motivo)
            *motivo = MotivoCollegamento();
        return false;
    }
    // Without O_NOFOLLOW and O_EXCL the creation rules are checked beforehand. MotivoErrore has no
    // text for EEXIST, so the fallback string is given, while ENOENT gets its own.
    const bool esiste = QFileInfo::exists(percorso);
    if ((crea == Creazione::No && !esiste) || (crea == Creazione::Esclusiva && esiste)) {
        Motivo(motivo, esiste ? EEXIST : ENOENT, QStringLiteral("file già esistente"));
        return false;
    }
    file.setFileName(percorso);
    QIODevice::OpenMode m = modo;
    // ExistingOnly stops QFile from creating the file when it must already exist.
    if (crea == Creazione::No)
        m |= QIODevice::ExistingOnly;
    if (!file.open(m)) {
        Motivo(motivo, 0, file.errorString());
        return false;
    }
    return true;
#endif
}

bool SincronizzaFile(QFile& file, QString* motivo) {
    if (!file.isOpen())
        return false;
    // Cleared so that a flush failure which leaves errno untouched yields code 0, and hence the
    // QFile's own error text.
    errno = 0;
    if (!file.flush()) {
        Motivo(motivo, errno, file.errorString());
        return false;
    }
    const int fd = file.handle();
#ifdef Q_OS_UNIX
    int esito;
    do {
        // Flushes the data, and the metadata needed to read it back, to the disk; retried on
        // EINTR.
        esito = ::fdatasync(fd);
    } while (esito != 0 && errno == EINTR);
    if (esito != 0) {
        Motivo(motivo, errno, QStringLiteral("impossibile scrivere sul disco"));
        return false;
    }
#elif defined(Q_OS_WIN)
    // Only a valid handle is committed.
    if (fd >= 0 && ::_commit(fd) != 0) {
        Motivo(motivo, errno, QStringLiteral("impossibile scrivere sul disco"));
        return false;
    }
#endif
    return true;
}

void CreaCartellaUtente(const QString& cartella) {
    // A failure shows later as a file that cannot be written, which each writer reports.
    if (QFileInfo(cartella).isDir() || QFileInfo(cartella).isSymLink())
        return;
    const QFileInfo info(cartella);
    // Parents are made with default permissions; only the last folder gets owner-only rights.
    QDir().mkpath(info.absolutePath());
    if (SoloProprietario())
        QDir().mkdir(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    else
        QDir().mkdir(cartella);
}

} // namespace platform
