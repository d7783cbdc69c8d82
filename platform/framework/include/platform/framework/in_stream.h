#pragma once
// A read-only byte stream that a document hands to its views. Bytes arrive
// exactly as stored (no line-end or character-set translation). A stream is
// registered with its document while it exists, so that a document counts
// as open while one of its streams is alive.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/framework/api.h"

class TDocument;

// Open modes for TDocument::Open and InStream.
enum TOpenMode : int {
    ofRead = 0x0001,
    ofWrite = 0x0002,
    ofBinary = 0x0080,  // untranslated bytes (every stream here is untranslated)
};

class FRAMEWORK_API TInStream {
public:
    enum class LineResult {
        Line,   // a whole line (the line feed is consumed, not stored)
        Piece,  // max_chars characters of a longer line; the rest follows
        End,    // nothing left
        Error,  // the underlying source failed
    };

    explicit TInStream(TDocument& doc);
    virtual ~TInStream();
    TInStream(const TInStream&) = delete;
    TInStream& operator=(const TInStream&) = delete;

    // Reads up to `size` bytes; returns the number read (0 at the end or on
    // a failure, which Failed() then reports).
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // Total number of bytes of the stream.
    virtual std::uint64_t Length() const = 0;
    // True after a read failed for another reason than the end.
    virtual bool Failed() const = 0;

    // Reads one line ended by '\n' into `line` (without the '\n'), at most
    // `max_chars` characters; a longer line is returned in pieces.
    LineResult ReadLine(std::string& line, std::size_t max_chars);

    TDocument& GetDocument() const { return doc_; }

private:
    bool Peek(char& c);

    TDocument& doc_;
    bool has_peek_ = false;
    char peek_ = 0;
};

// A stream over its own copy of some bytes.
class FRAMEWORK_API TBytesInStream : public TInStream {
public:
    TBytesInStream(TDocument& doc, std::string bytes);
    std::size_t Read(char* buffer, std::size_t size) override;
    std::uint64_t Length() const override { return bytes_.size(); }
    bool Failed() const override { return false; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};
