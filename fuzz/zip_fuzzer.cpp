// The check that a download is a whole zip archive, on any body: it reads nothing outside
// what it was given, and its verdict does not depend on how the body arrives in pieces.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "update/zip_archive.h"

namespace {

bool accepted(std::string_view body, std::size_t piece) {
    WholeZipArchive check;
    for (std::size_t at = 0; at < body.size(); at += piece) check.Add(body.substr(at, piece));
    return !check.Refusal().has_value();
}

}  // namespace

// The first byte is the size of the pieces, less one; the rest is the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (accepted(body, std::size_t{data[0]} + 1) != accepted(body, body.size() + 1)) {
        std::fprintf(stderr, "the verdict depends on the pieces\n");
        std::abort();
    }
    return 0;
}
