#pragma once

#include <thread>

// Fontconfig reads its configuration and its font caches the first time the program asks
// for a font, several milliseconds at the window's first text. Made before the window
// system starts, this reads them on a thread of its own meanwhile, so the window finds
// them read. Whoever reads them first, fontconfig keeps one configuration.
class EarlyFontConfiguration {
public:
    EarlyFontConfiguration();
    // Waits until the read has ended; after it only the program's own thread uses fontconfig.
    void wait();

private:
    std::jthread reader_;
};
