/*
 * Maps the five-character method ids to Method values and back, and gives each method's dictionary
 * size as a power of two (13 bits, 8192 bytes, for -lh5-); -lh0- gets 0. Unknown ids give nullopt.
 */
#include "lha/method.h"

namespace lha {

std::optional<Method> method_from_id(std::string_view id) {
    if (id == "-lh0-") return Method::lh0;
    if (id == "-lh4-") return Method::lh4;
    if (id == "-lh5-") return Method::lh5;
    if (id == "-lh6-") return Method::lh6;
    if (id == "-lh7-") return Method::lh7;
    return std::nullopt;
}

std::string_view method_id(Method method) {
    switch (method) {
        case Method::lh0: return "-lh0-";
        case Method::lh4: return "-lh4-";
        case Method::lh5: return "-lh5-";
        case Method::lh6: return "-lh6-";
        case Method::lh7: return "-lh7-";
    }
    // Reached only for a value outside the enumerators.
    return "-lh0-";
}

int dictionary_bits(Method method) {
    switch (method) {
        case Method::lh0: return 0;
        case Method::lh4: return 12;
        case Method::lh5: return 13;
        case Method::lh6: return 15;
        case Method::lh7: return 16;
    }
    return 0;
}

}  // namespace lha
