#pragma once
// The name a picture document hands to the graphics library: "<file>;<name>".
// The library reads <file> and picks the format by the extension of <name>.
// <file> is the document's path, whole, blanks included (folders with blanks
// are common). <name> is the picture's own name: for a member the member
// name (its title without " in <archive title>"), else the document's title.
#include <string>

class TLZHFileDocument;

std::string PictureImportName(const TLZHFileDocument& doc);
