#pragma once
// The library's strings by number: the compiled string table, and the
// wildcard groups 1002 and 1004, which the format table gives.
namespace mirv {

// Copies string `id` into `buffer` (at most size - 1 characters and a
// terminating zero); its length, or 0 when there is no such string.
int load_library_string(unsigned id, char* buffer, int size);

}  // namespace mirv
