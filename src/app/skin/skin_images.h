#pragma once
// The skin pictures, read from the program's resources (res/skin/). A name
// that is not there gives a null picture: the part it serves is then left
// unpainted, or the control falls back to the platform's look.
#include <QPixmap>
#include <QString>

namespace rezirezu::app {

// "scroll_bar", "header_face", "command_add", ... (res/skin/<name>.png).
QPixmap SkinPixmap(const QString& name);
inline QPixmap SkinPixmap(const char* name) { return SkinPixmap(QString::fromLatin1(name)); }

}  // namespace rezirezu::app
