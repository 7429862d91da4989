#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a downloaded body must be, judged as it passes, so that a body which is not what was
// asked for never replaces the file: the transport cannot always tell a whole body from one
// cut short.
class BodyCheck {
  public:
    virtual ~BodyCheck() = default;
    // The next bytes of the body, in order.
    virtual void Add(std::string_view piece) = 0;
    // Once the body is complete: why it is refused, or nothing when it is accepted.
    virtual std::optional<std::string> Refusal() const = 0;
};

}  // namespace platform
