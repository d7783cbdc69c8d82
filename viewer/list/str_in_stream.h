#pragma once
// The list document's input stream: a read-only character stream over its
// own copy of the listing text. The copy is made when the stream is created
// and freed with it; while the stream lives it is registered with its
// document (which then counts as open). Every stream is independent of the
// others and of the document's text.
#include <string>

#include "platform/framework/in_stream.h"

class TStrInStream : public TBytesInStream {
public:
    TStrInStream(TDocument& doc, const std::string& text) : TBytesInStream(doc, text) {}
};
