#include "update/zip_archive.h"

#include <cstddef>

namespace {

// Record sizes and signatures after the format's description (PKWARE's APPNOTE, 4.3.14-16).
constexpr std::size_t kEndRecord = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::size_t kZip64Locator = 20;
constexpr std::size_t kZip64EndRecord = 56;
constexpr std::string_view kEndSignature("PK\5\6", 4);
constexpr std::string_view kZip64LocatorSignature("PK\6\7", 4);
constexpr std::string_view kZip64EndSignature("PK\6\6", 4);
// The end record with the longest comment, and the zip64 records right before it.
constexpr std::size_t kKept = kZip64EndRecord + kZip64Locator + kEndRecord + kLongestComment;

// The little-endian number of `bytes` bytes at `at`.
std::uint64_t number(std::string_view data, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

void WholeZipArchive::Add(std::string_view piece) {
    size_ += piece.size();
    if (piece.size() >= kKept) {
        tail_.assign(piece.substr(piece.size() - kKept));
        return;
    }
    tail_.append(piece);
    // Trimmed only now and then, so that each byte is moved a few times at most.
    if (tail_.size() > 2 * kKept) tail_.erase(0, tail_.size() - kKept);
}

std::optional<std::string> WholeZipArchive::Refusal() const {
    const std::string refusal = "it is not a whole zip archive";
    const std::string_view tail =
        std::string_view(tail_).substr(tail_.size() > kKept ? tail_.size() - kKept : 0);
    const std::uint64_t tailStart = size_ - tail.size();  // where the tail begins in the body
    if (tail.size() < kEndRecord) return refusal;

    // The end record is the last one whose comment, as long as it says, ends the body: a
    // comment may hold the signature too.
    std::optional<std::size_t> end;
    for (std::size_t at = tail.size() - kEndRecord + 1;
         at-- > 0 && tail.size() - at - kEndRecord <= kLongestComment;) {
        if (tail.substr(at, kEndSignature.size()) == kEndSignature &&
            number(tail, at + 20, 2) == tail.size() - at - kEndRecord) {
            end = at;
            break;
        }
    }
    if (!end) return refusal;

    std::uint64_t directorySize = number(tail, *end + 12, 4);
    std::uint64_t directoryStart = number(tail, *end + 16, 4);
    std::uint64_t directoryLimit = tailStart + *end;  // the directory ends before this
    if (*end >= kZip64Locator && tail.substr(*end - kZip64Locator, kZip64LocatorSignature.size()) ==
                                     kZip64LocatorSignature) {
        // A zip64 archive: the sizes are in its own end record, which the locator points to.
        const std::uint64_t record = number(tail, *end - kZip64Locator + 8, 8);
        const std::uint64_t locator = tailStart + *end - kZip64Locator;
        if (record < tailStart || record > locator || locator - record < kZip64EndRecord) {
            return refusal;
        }
        const std::size_t at = record - tailStart;
        if (tail.substr(at, kZip64EndSignature.size()) != kZip64EndSignature) return refusal;
        directorySize = number(tail, at + 40, 8);
        directoryStart = number(tail, at + 48, 8);
        directoryLimit = record;
    }
    if (directoryStart > directoryLimit || directorySize > directoryLimit - directoryStart) {
        return refusal;
    }
    return std::nullopt;
}
