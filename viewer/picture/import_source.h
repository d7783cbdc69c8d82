#pragma once
// What a picture document hands to the graphics library. The library reads
// "<file>;<name>" as <file> in the format of <name>'s extension, and cuts
// the text at its first ';'. So:
//  - a path without ';' goes as "<path>;<name>", type 0 (the library picks
//    the format by <name>);
//  - a path holding ';' would be cut inside the path and another file read:
//    the file is held open and named to the library by its descriptor
//    ("/proc/self/fd/<n>", a name without ';'), with the type code of <name>
//    given outright.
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
    // The type code for ipImport; 0 lets the library choose by the name.
    int Type() const { return type_; }
    // False when a path holding ';' could not be held open (nothing to read).
    bool IsReadable() const { return readable_; }

private:
    std::optional<platform::HeldFile> held_;  // open while the library reads through it
    std::vector<char> file_name_;
    int type_ = 0;
    bool readable_ = true;
};
