/*
 * Runs the player from the command line: a status from the option parser ends the program at once,
 * and an exception becomes a message and EXIT_FAILURE.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "desktop/Options.h"
#include "desktop/Player.h"

int main(int count, char** arguments) {
    try {
        const auto parsed = kestar::parseOptions(count, arguments);
        if (const int* status = std::get_if<int>(&parsed)) return *status;
        kestar::play(std::get<kestar::Options>(parsed));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestar: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
