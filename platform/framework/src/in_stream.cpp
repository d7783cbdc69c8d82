/*
 * Reads a document's bytes through a one-character lookahead and splits them into lines. Each
 * stream raises the document's stream count for as long as it lives, so the count equals the
 * number of open streams on that document. TBytesInStream serves bytes from a string it owns, and
 * ReadLine works on top of any Read.
 */
#include "platform/framework/in_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/document.h"

TInStream::TInStream(TDocument& doc) : doc_(doc) { ++doc_.stream_count_; }

TInStream::~TInStream() { --doc_.stream_count_; }

// The peeked character stays pending until a caller clears has_peek_. A failed read leaves nothing
// pending.
bool TInStream::Peek(char& c) {
    if (!has_peek_) {
        if (Read(&peek_, 1) != 1) return false;
        has_peek_ = true;
    }
    c = peek_;
    return true;
}

TInStream::LineResult TInStream::ReadLine(std::string& line, std::size_t max_chars) {
    line.clear();
    char c = 0;
    bool any = false;
    while (line.size() < max_chars) {
        if (!Peek(c)) {
            if (Failed()) return LineResult::Error;
            // Line feeds are consumed but not stored. A last line without one still gives Line,
            // and End comes only when nothing at all was read.
            return any ? LineResult::Line : LineResult::End;
        }
        has_peek_ = false;
        any = true;
        if (c == '\n') return LineResult::Line;
        line.push_back(c);
    }
    // The line is full: a line feed right behind it ends this line.
    if (Peek(c) && c == '\n') {
        has_peek_ = false;
        return LineResult::Line;
    }
    if (Failed()) return LineResult::Error;
    // Piece means the line reached max_chars and the next character, not a line feed, is still
    // pending and starts the next call. For example, with max_chars 3, "abcd\n" gives "abc" as a
    // Piece, then "d" as a Line.
    return has_peek_ ? LineResult::Piece : LineResult::Line;
}

TBytesInStream::TBytesInStream(TDocument& doc, std::string bytes)
    : TInStream(doc), bytes_(std::move(bytes)) {}

std::size_t TBytesInStream::Read(char* buffer, std::size_t size) {
    // pos_ never passes bytes_.size(), so the subtraction cannot wrap. At the end n is 0 and Read
    // returns 0.
    const std::size_t n = std::min(size, bytes_.size() - pos_);
    if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}
