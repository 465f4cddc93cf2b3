// duomino-drive: the app with no window, driven by JSON lines (see Driver.hpp and the driver's page in docs).

#include "Platform/Headless/Script.hpp"

#include "Engine/Core/Tasks.hpp"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Platform::DriverCommandLine line = Platform::ParseDriverCommandLine(args);
    if (!line.Error.empty()) {
        std::fprintf(stderr, "duomino-drive: %s (see --help)\n", line.Error.c_str());
        return 2;
    }
    if (line.Help) {
        std::fputs(Platform::DriverUsage(), stdout);
        return 0;
    }

    // Standard output carries answers and nothing else: keep it to ourselves and send anything a library prints
    // there to standard error instead.
    std::fflush(stdout);
    const int protocolFd = dup(STDOUT_FILENO);
    std::FILE* protocol = protocolFd >= 0 ? fdopen(protocolFd, "w") : nullptr;
    if (!protocol || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fprintf(stderr, "duomino-drive: cannot set up standard output\n");
        return 1;
    }

    int status = 0;
    try {
        Platform::Driver driver(line.Options);
        Platform::RunScript(driver, std::cin, [protocol](std::string_view answer) {
            std::fwrite(answer.data(), 1, answer.size(), protocol);
            std::fputc('\n', protocol);
            std::fflush(protocol);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "duomino-drive: %s\n", e.what());
        status = 1;
    }
    Engine::Tasks::Shutdown();
    std::fclose(protocol);
    return status;
}
