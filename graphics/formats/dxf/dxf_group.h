#pragma once
// One group of a DXF file: a code line and a value line. The code alone
// decides whether the value is text, an integer or a real; reals carry
// single precision from the moment they are read.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/byte_reader.h"

namespace mirv::dxf {

enum class ValueKind { string, integer, real };

struct Group {
    int code = 0;
    ValueKind kind = ValueKind::string;
    std::string text;
    std::int32_t integer = 0;  // integer and real kinds
    double real = 0;           // real kind, a 32-bit float widened
};

enum class ReadStatus { ok, end, too_long };

// Longest code and value lines taken (without the line end); a longer line
// makes the file no DXF file rather than being cut into pieces.
inline constexpr std::size_t kCodeLineLimit = 64;
inline constexpr std::size_t kValueLineLimit = 2048;

ValueKind kind_of_code(int code);
// Decimal conversion as the C library's atoi does it (leading blanks and a
// sign, stopping at the first non-digit), saturating instead of overflowing.
std::int32_t leading_integer(const std::string& text);
// Decimal floating conversion, independent of the process locale, rounded
// to single precision (0 when the text holds no number).
float leading_real(const std::string& text);
// Fills the value fields of `g` from its code and text.
void convert_value(Group& g);

// Where groups come from: the file, or a stored block definition.
class GroupSource {
public:
    virtual ~GroupSource() = default;
    virtual ReadStatus next(Group& g) = 0;
};

// Groups read line by line from a file; a group whose second line does not
// end before the end of the file is not read.
class FileGroups : public GroupSource {
public:
    explicit FileGroups(ByteReader& in) : in_(in) {}
    ReadStatus next(Group& g) override;
    std::uint64_t position() const { return in_.position(); }
    std::uint64_t size() const { return in_.file_size(); }

private:
    ByteReader& in_;
    std::string code_line_;
};

// The groups of a block definition, replayed from memory.
class StoredGroups : public GroupSource {
public:
    explicit StoredGroups(const std::vector<Group>& groups) : groups_(groups) {}
    ReadStatus next(Group& g) override;

private:
    const std::vector<Group>& groups_;
    std::size_t at_ = 0;
};

}  // namespace mirv::dxf
