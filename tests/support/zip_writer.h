#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korva::test {

// CRC-32 as zip takes it (reflected polynomial 0xEDB88320), continuing from `crc`.
inline std::uint32_t crc32(std::string_view data, std::uint32_t crc = 0) {
    crc = ~crc;
    for (const unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A zip archive of stored entries, written piece by piece after PKWARE's APPNOTE (4.3.7 local
// header, 4.3.12 central directory header, 4.3.16 end record), so that a large one need not
// be held whole. Python's zipfile reads what it writes: testzip() finds no fault, and every
// entry reads back as written.
class ZipWriter {
  public:
    // The local header of the next entry; its `size` bytes, of CRC-32 `crc`, follow it.
    std::string entry(std::string_view name, std::uint32_t size, std::uint32_t crc) {
        std::string header = "PK\3\4";
        u16(header, 10);    // version needed: 1.0
        u16(header, 0);     // flags
        u16(header, 0);     // stored
        u16(header, 0);     // 00:00
        u16(header, 0x21);  // 1 January 1980
        u32(header, crc);
        u32(header, size);  // compressed
        u32(header, size);
        u16(header, name.size());
        u16(header, 0);  // extra field
        header += name;

        directory_ += "PK\1\2";
        u16(directory_, 20);               // made by version 2.0
        directory_.append(header, 4, 26);  // as in the local header, from its version on
        u16(directory_, 0);                // comment
        u16(directory_, 0);                // disk
        u16(directory_, 0);                // internal attributes
        u32(directory_, 0);                // external attributes
        u32(directory_, offset_);
        directory_ += name;
        ++entries_;
        offset_ += static_cast<std::uint32_t>(header.size()) + size;
        return header;
    }

    // The central directory and its end record: the rest of the archive.
    std::string end(std::string_view comment = {}) const {
        std::string end = directory_ + "PK\5\6";
        u16(end, 0);  // this disk
        u16(end, 0);  // the directory's disk
        u16(end, entries_);
        u16(end, entries_);
        u32(end, directory_.size());
        u32(end, offset_);
        u16(end, comment.size());
        return end += comment;
    }

  private:
    static void u16(std::string& out, std::uint64_t value) { put(out, value, 2); }
    static void u32(std::string& out, std::uint64_t value) { put(out, value, 4); }
    static void put(std::string& out, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    std::string directory_;
    std::uint32_t offset_ = 0;  // bytes written before the directory
    std::uint16_t entries_ = 0;
};

// A whole archive holding `content` as one stored entry.
inline std::string zipArchive(std::string_view content, std::string_view comment = {}) {
    ZipWriter zip;
    std::string archive =
        zip.entry("KORVA/package.bin", static_cast<std::uint32_t>(content.size()), crc32(content));
    archive += content;
    return archive + zip.end(comment);
}

}  // namespace korva::test
