#pragma once

// The versions of SDL2's libraries that the game opens late, told by their files' names so that
// the libraries need not be opened to tell them.

#include <string>

namespace tg {

// "2.6.3".
std::string dottedVersion(int major, int minor, int patch);

// The version that the file name of an SDL2 library tells ("libSDL2_image-2.0.so.0.600.3" is
// 2.6.3 for major 2: its minor version a hundredfold, then its patch); empty when it tells none.
std::string versionInFileName(const std::string& name, int major);

// The version in the name of the file that the link at `path` points to; empty when it tells
// none or is no link.
std::string versionOfLinkedFile(const char* path, int major);

}  // namespace tg
