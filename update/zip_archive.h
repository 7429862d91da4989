#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/body_check.h"

// Accepts only a whole zip archive: its end-of-central-directory record closes the body,
// followed by nothing but its own comment, and the central directory it points to lies wholly
// inside the body, before that record (or before the zip64 record where there is one). It
// keeps only the last bytes and the size as the body passes; nothing is unpacked, so a body
// whose entries are damaged passes, one that was cut short or is no archive does not.
class WholeZipArchive final : public platform::BodyCheck {
  public:
    void Add(std::string_view piece) override;
    std::optional<std::string> Refusal() const override;

  private:
    std::string tail_;  // the last bytes, at least as many as the records at the end take
    std::uint64_t size_ = 0;
};
