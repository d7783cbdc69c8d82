#pragma once
// What a picture document hands to the graphics library. The library reads
// "<file>;<name>" as <file> in the format of <name>'s extension (or of the
// installed import filter registered for it), and cuts the text at its
// first ';'. So:
//  - a path without ';' goes as "<path>;<name>";
//  - a path holding ';' would be cut inside the path and another file read:
//    the file is held open and goes by its descriptor's name
//    ("/proc/self/fd/<n>", a name without ';') as "<descriptor>;<name>".
// The type is always 0: the library picks the format by <name>.
// <path> is the document's path, whole, blanks included (folders with blanks
// are common). <name> is the picture's own name: for a member the member name
// (its title without " in <archive title>"), else the document's title.
#include <optional>
#include <string>
#include <vector>

#include "platform/held_file.h"

class TLZHFileDocument;

class PictureImportSource {
public:
    explicit PictureImportSource(const TLZHFileDocument& doc);

    // The file name for ipImport: a buffer of its own, as the library takes
    // a writable one.
    char* FileName() { return file_name_.data(); }
    // False when a path holding ';' could not be held open (nothing to read).
    bool IsReadable() const { return readable_; }

private:
    std::optional<platform::HeldFile> held_;  // open while the library reads through it
    std::vector<char> file_name_;
    bool readable_ = true;
};
