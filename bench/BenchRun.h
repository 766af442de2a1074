#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

// What the benchmark programs share: one "name: value" line per figure, and a command line
// that names one size ("--rows N") or else runs the default sizes in turn.

inline void printFigure(const char* name, double value) {
    std::printf("%s: %.3f\n", name, value);
}
inline void printFigure(const char* name, long long value) {
    std::printf("%s: %lld\n", name, value);
}

struct SizeOption {
    const char* program; // heads the error line
    const char* name;    // "--rows"
    const char* meaning; // "rows of teacher"
    std::vector<long> defaults;
    long minimum;
    long maximum;
};

// Runs `benchmark` for each size, a blank line between two; returns the exit code: 0, 1
// when a run failed (std::exception, DataError among them), 2 for a wrong command line.
inline int runSizes(int argc, char** argv, const SizeOption& option,
                    const std::function<void(long)>& benchmark) {
    std::vector<long> sizes = option.defaults;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strcmp(argv[i], option.name) == 0 && i + 1 < argc
                           ? std::strtol(argv[++i], &end, 10)
                           : 0;
        if (!end || *end != '\0' || n < option.minimum || n > option.maximum) {
            std::string defaults;
            for (const long size : option.defaults)
                defaults += (defaults.empty() ? "" : ", then ") + std::to_string(size);
            std::fprintf(stderr, "usage: %s [%s N]\n  N: %s (default: %s)\n", argv[0], option.name,
                         option.meaning, defaults.c_str());
            return 2;
        }
        sizes = {n};
    }
    try {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (i > 0)
                std::printf("\n");
            benchmark(sizes[i]);
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", option.program, error.what());
        return 1;
    }
    return 0;
}
