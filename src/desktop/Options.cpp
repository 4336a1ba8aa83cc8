/*
 * Builds the player's options from defaults, the environment and the command line, then checks the
 * folders. parseOptions fills in the defaults first, so that the parser overwrites just what the
 * user named. Bad input goes to complain, which prints a line and yields the exit status for the
 * caller to pass on.
 */
#include "desktop/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

namespace kestar {
namespace {

namespace fs = std::filesystem;

constexpr int kUsageStatus = 2;

fs::path defaultPackage() {
    std::error_code ignored;
    // For /opt/game/kestar this gives /opt/game/package. If the link cannot be read, the result is
    // a relative "package".
    return fs::read_symlink("/proc/self/exe", ignored).parent_path() / "package";
}

fs::path defaultWritable() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is used.
    if (data && data[0] == '/') return fs::path(data) / "kestar";
    const char* home = std::getenv("HOME");
    // An empty path means that no default was found; parseOptions then complains unless --writable
    // is given.
    return home && home[0] ? fs::path(home) / ".local/share/kestar" : fs::path();
}

// curl's own variable first, as curl does.
std::string certificateFileFromEnvironment() {
    for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        if (const char* path = std::getenv(name); path && path[0]) return path;
    }
    return {};
}

int complain(const std::string& text) {
    std::cerr << "kestar: " << text << '\n';
    return kUsageStatus;
}

}  // namespace

std::variant<Options, int> parseOptions(int count, const char* const* arguments) {
    Options options{.package = defaultPackage(),
                    .writable = defaultWritable(),
                    .certificateFile = certificateFileFromEnvironment()};

    CLI::App parser("Plays a Kestar game on the desktop.", "kestar");
    // Holds for the options added after it: with --frames 10 --frames 20 the last, 20, counts
    // instead of being an error.
    parser.option_defaults()->take_last();
    parser.add_option("--package", options.package, "The app package (default: \"package\" beside the program)")
        ->option_text("DIR");
    parser.add_option("--writable", options.writable, "For updates and saved data (default: $XDG_DATA_HOME/kestar)")
        ->option_text("DIR");
    parser.add_flag("--headless", options.headless, "Draw off screen and open no sound device");
    parser.add_flag("--fixed-step", options.fixedStep, "Run frames back to back, each worth 1/60 s");
    parser
        .add_option("--frames", options.frames,
                    "Stop after N frames, counted from launch: the update check runs before the game and takes the "
                    "first ones, as many as it needs (some 60 to 100 with nothing to update; more on a busy machine)")
        ->check(CLI::Range(int64_t{0}, std::numeric_limits<int64_t>::max()))
        ->option_text("N");
    parser.add_option("--screenshot", options.screenshot, "Save the last frame")->option_text("FILE.png");
    parser.footer(
        "CURL_CA_BUNDLE or SSL_CERT_FILE names a PEM file of certificate authorities to trust as well, as for curl.");

    try {
        // Success, which --help throws, is itself a ParseError, so it has to be caught first.
        parser.parse(count, arguments);
    } catch (const CLI::Success& help) {
        return parser.exit(help);
    } catch (const CLI::ParseError& error) {
        return complain(std::string(error.what()) + " (see --help)");
    }

    std::error_code error;
    if (!fs::is_directory(options.package, error)) return complain("there is no app package at " + options.package);
    if (options.writable.empty()) return complain("there is no writable folder; name one with --writable");
    // Made before the comparison below, which needs both folders to exist. That one compares the
    // folders themselves, so another spelling of the package's path or a symbolic link to it is
    // caught too.
    fs::create_directories(options.writable, error);
    if (error) return complain("cannot make the writable folder " + options.writable + ": " + error.message());
    // The first start empties the writable folder's game folders.
    if (fs::equivalent(options.package, options.writable, error)) {
        return complain("the writable folder cannot be the app package");
    }
    return options;
}

}  // namespace kestar
