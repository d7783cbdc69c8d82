#pragma once
// A stream over the bytes of a file, read as stored.
#include <cstdio>
#include <string>

#include "platform/framework/in_stream.h"

class FRAMEWORK_API TFileInStream : public TInStream {
public:
    // Opens `path` for reading; IsOpen() tells whether that worked.
    TFileInStream(TDocument& doc, const std::string& path);
    ~TFileInStream() override;

    bool IsOpen() const { return file_ != nullptr; }
    std::size_t Read(char* buffer, std::size_t size) override;
    std::uint64_t Length() const override { return length_; }
    bool Failed() const override { return failed_; }

private:
    std::FILE* file_ = nullptr;
    std::uint64_t length_ = 0;
    bool failed_ = false;
};
