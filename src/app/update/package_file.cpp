/*
 * Manages the "updates" folder under the cache folder and the packages in it. PreparePackageFolder
 * makes the folder mode 0700 and refuses one not owned by the effective user. CheckPackageFile
 * verifies size, SHA-256 and an ar header whose first member is debian-binary. GivePackageItsName
 * renames a download to a unique rezirezu-<version>-XXXXXX.deb. A note file holds one kept
 * package's name: NoteKeptPackage writes it, SupersedeKeptPackage deletes it, and
 * RemovePackageLeftovers skips that name while deleting old .part and .deb files.
 */
#include "update/package_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace rezirezu::app {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
// An ar archive: the magic line, then 60-byte member headers whose first 16
// bytes are the member's name and whose last two are "`\n".
constexpr char kArMagic[] = "!<arch>\n";
constexpr qint64 kArMagicSize = 8;
constexpr qint64 kArHeaderSize = 60;
constexpr qint64 kArNameSize = 16;
constexpr char kUpdatesFolderName[] = "updates";
// Holds the file name of the kept package; no leftover pattern matches it.
constexpr char kKeptNoteName[] = "kept-package";
// A longer note is cut at this many bytes.
constexpr qint64 kKeptNoteMaxBytes = 4096;

// Empty when the note is missing or unreadable, which makes the clean-up spare nothing.
QString KeptPackageName(const QString& folder) {
  QFile note(QDir(folder).filePath(QLatin1String(kKeptNoteName)));
  if (!note.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(note.read(kKeptNoteMaxBytes)).trimmed();
}

}  // namespace

std::optional<QString> PreparePackageFolder(const QString& cache_folder, QString* error) {
  // An empty cache folder is refused, so no relative path is ever made.
  if (cache_folder.isEmpty() || !QDir().mkpath(cache_folder)) {
    *error = QStringLiteral("cannot make the cache folder %1").arg(cache_folder);
    return std::nullopt;
  }
  const QString folder = QDir(cache_folder).filePath(QLatin1String(kUpdatesFolderName));
  const QByteArray native = QFile::encodeName(folder);
  // EEXIST is accepted because the folder may already exist; its kind and owner are checked next.
  if (::mkdir(native.constData(), kPrivateFolderMode) != 0 && errno != EEXIST) {
    *error = QStringLiteral("cannot make %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
  }
  struct stat info {};
  // lstat, not stat: a symlink in place of the folder fails S_ISDIR and is refused.
  if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::geteuid()) {
    *error = QStringLiteral("%1 is not a folder of this user").arg(folder);
    return std::nullopt;
  }
  // The mask also keeps setuid, setgid and sticky bits. For example, 0755 is changed to 0700, and
  // a folder already at 0700 is left alone.
  if ((info.st_mode & 07777) != kPrivateFolderMode &&
      ::chmod(native.constData(), kPrivateFolderMode) != 0) {
    *error = QStringLiteral("cannot make %1 private").arg(folder);
    return std::nullopt;
  }
  return folder;
}

bool LooksLikeDebianPackage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // 8 + 60 = 68 bytes; a shorter file is not a package.
  const QByteArray head = file.read(kArMagicSize + kArHeaderSize);
  if (head.size() != kArMagicSize + kArHeaderSize || !head.startsWith(kArMagic)) return false;
  const QByteArray header = head.mid(kArMagicSize);
  if (!header.endsWith("`\n")) return false;
  // GNU ar ends a name with '/', BSD ar pads it with blanks; dpkg reads both.
  QByteArray name = header.left(kArNameSize);
  while (name.endsWith(' ')) name.chop(1);
  // Only one trailing '/' is chopped, after the blanks. For example, "debian-binary/   " becomes
  // "debian-binary".
  if (name.endsWith('/')) name.chop(1);
  return name == "debian-binary";
}

PackageCheck CheckPackageFile(const QString& path, qint64 size, const QByteArray& sha256) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return PackageCheck::kUnreadable;
  // A file of the wrong size is rejected before any hashing.
  if (file.size() != size) return PackageCheck::kWrongSize;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Reads the file to its end; false on a read error.
  if (!hash.addData(&file)) return PackageCheck::kUnreadable;
  if (hash.result() != sha256) return PackageCheck::kWrongDigest;
  file.close();
  if (!LooksLikeDebianPackage(path)) return PackageCheck::kNotDebianPackage;
  return PackageCheck::kGood;
}

void RemovePackageLeftovers(const QString& cache_folder) {
  if (cache_folder.isEmpty()) return;
  const QString folder = QDir(cache_folder).filePath(QLatin1String(kUpdatesFolderName));
  struct stat info {};
  // Returns silently when the folder is absent, not a folder, or owned by someone else.
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::geteuid()) {
    return;
  }
  // Files modified more recently than this cutoff are kept.
  const QDateTime quiet_since =
      QDateTime::currentDateTimeUtc().addSecs(-kLeftoverQuietSeconds);
  const QFileInfoList files = QDir(folder).entryInfoList(
      {QStringLiteral("download-*.part"), QStringLiteral("rezirezu-*.deb")},
      QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive);
  const QString kept = KeptPackageName(folder);
  for (const QFileInfo& file : files) {
    if (!kept.isEmpty() && file.fileName() == kept) continue;
    if (file.lastModified().toUTC() < quiet_since) QFile::remove(file.absoluteFilePath());
  }
}

bool NoteKeptPackage(const QString& package_path) {
  const QFileInfo package(package_path);
  // QSaveFile replaces the note only on commit, so a reader never sees a half-written name.
  QSaveFile note(QDir(package.absolutePath()).filePath(QLatin1String(kKeptNoteName)));
  if (!note.open(QIODevice::WriteOnly)) return false;
  note.write(package.fileName().toUtf8());
  return note.commit();
}

void SupersedeKeptPackage(const QString& newer_package_path) {
  // A missing note is fine; the result is not checked.
  QFile::remove(QDir(QFileInfo(newer_package_path).absolutePath()).filePath(QLatin1String(kKeptNoteName)));
}

std::optional<QString> GivePackageItsName(const QString& download_path, const QString& version) {
  const QString folder = QFileInfo(download_path).absolutePath();
  // A unique name, made by us: the rename below replaces our own empty file.
  QTemporaryFile reserved(QDir(folder).filePath(QStringLiteral("rezirezu-%1-XXXXXX.deb").arg(version)));
  reserved.setAutoRemove(false);
  if (!reserved.open()) return std::nullopt;
  const QString target = reserved.fileName();
  reserved.close();
  // Both paths are in one folder, so rename replaces the reserved empty file in one step.
  if (std::rename(QFile::encodeName(download_path).constData(),
                  QFile::encodeName(target).constData()) != 0) {
    // On failure the download stays where it was, and the reserved empty file is removed.
    QFile::remove(target);
    return std::nullopt;
  }
  return target;
}

}  // namespace rezirezu::app
