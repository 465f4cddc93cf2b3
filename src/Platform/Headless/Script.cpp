#include "Platform/Headless/Script.hpp"

#include <string>

namespace Platform {

int RunScript(Driver& driver, std::istream& input, const std::function<void(std::string_view)>& emit) {
    int answered = 0;
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const Json answer = driver.Request(std::string_view(line));
        // Text that is not UTF-8 (from the app or echoed back) is replaced rather than ending the run.
        emit(answer.dump(-1, ' ', false, Json::error_handler_t::replace));
        ++answered;
    }
    return answered;
}

} // namespace Platform
