#pragma once
// The storage methods a member's header names ("-lh0-" .. "-lh7-").
#include <optional>
#include <string_view>

namespace lha {

enum class Method { lh0, lh4, lh5, lh6, lh7 };

// The method of a five-byte method field; none for any other text
// ("-lzs-", "-lhd-", "-lh1-" ... are not served).
std::optional<Method> method_from_id(std::string_view id);
// The five-byte method field of `method`.
std::string_view method_id(Method method);
// log2 of the dictionary: 12, 13, 15 or 16 (0 for the stored method).
int dictionary_bits(Method method);

}  // namespace lha
