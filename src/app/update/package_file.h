#pragma once
// Where a downloaded package is kept and how it is checked before it is
// handed on.
//
// Packages go into a folder of their own under the user's cache folder,
// readable by the user alone (0700); the program names every file in it and
// never deletes a file by a name it did not make itself. A package is
// checked against the manifest's size and SHA-256 first, then by its
// content: a Debian package is an ar archive whose first member is
// "debian-binary". Nothing downloaded is ever run by the program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace rezirezu::app {

// Makes (or takes back) `cache_folder`/updates with mode 0700; refuses a
// link or a folder of another user. None, with `error` set, when it cannot.
std::optional<QString> PreparePackageFolder(const QString& cache_folder, QString* error);

enum class PackageCheck { kGood, kWrongSize, kWrongDigest, kNotDebianPackage, kUnreadable };

// The size, then the digest, then the content.
PackageCheck CheckPackageFile(const QString& path, qint64 size, const QByteArray& sha256);

// Whether the file starts as a Debian package does.
bool LooksLikeDebianPackage(const QString& path);

// Removes what earlier runs left in `cache_folder`/updates: downloads cut
// off ("download-*.part") and packages handed to the installer
// ("rezirezu-*.deb"), by the names the program gives them and no other.
// A file changed in the last kLeftoverQuietSeconds stays: another running
// copy of the program may be downloading it, or an installer reading it.
// So does the kept package (NoteKeptPackage). A folder that is a link or
// another user's is left alone.
inline constexpr qint64 kLeftoverQuietSeconds = 10 * 60;
void RemovePackageLeftovers(const QString& cache_folder);

// Notes that the user was told the checked package at `package_path` is
// kept for them to install by other means: the clean-up spares it, however
// old, until a later package is downloaded (SupersedeKeptPackage). One
// package is kept at a time; false when the note cannot be written.
bool NoteKeptPackage(const QString& package_path);
// A later package, at `newer_package_path`, was downloaded and checked: the
// package kept before is a leftover like any other from now on.
void SupersedeKeptPackage(const QString& newer_package_path);

// Moves a checked download to a new name the program chooses in the same
// folder ("rezirezu-<version>-XXXXXX.deb"); the new path, or none.
std::optional<QString> GivePackageItsName(const QString& download_path, const QString& version);

}  // namespace rezirezu::app
