#pragma once
#include <QString>

namespace face {

// The text of Zentra.skin for a picture file name.
QString skinText(const QString& pictureName);

// The PC keyboard table as Markdown rows, for the README.
QString keymapMarkdown();

}  // namespace face
