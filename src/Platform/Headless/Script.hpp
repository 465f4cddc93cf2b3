#pragma once
// The driver's text protocol: one JSON request a line in, one JSON answer a line out, until the input ends.

#include "Platform/Headless/Driver.hpp"

#include <functional>
#include <istream>
#include <string_view>

namespace Platform {

// Answers every line of `input` (blank and malformed ones with ok false) through `emit`, one line of JSON each
// without its newline. Returns the number of requests answered.
int RunScript(Driver& driver, std::istream& input, const std::function<void(std::string_view answer)>& emit);

} // namespace Platform
